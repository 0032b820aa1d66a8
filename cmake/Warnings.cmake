# SPDX-License-Identifier: GPL-3.0-or-later
# Applied to every target of ours through parlon_set_warnings().
function(parlon_set_warnings target)
    # Shadowed names and half-overridden or non-virtual bases hide real mistakes in a class
    # hierarchy as wide as the windows' ports; format strings are checked as far as they can be.
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow -Wnon-virtual-dtor
                                             -Woverloaded-virtual -Wformat=2)
    if(PARLON_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()
