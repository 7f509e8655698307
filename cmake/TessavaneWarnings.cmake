# The project's warning set, applied to every target it builds.
function(tessavane_warnings target)
    target_compile_options(${target} PRIVATE
        -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast)
    if(TESSAVANE_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()
