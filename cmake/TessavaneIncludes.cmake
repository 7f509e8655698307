# Each layer publishes its headers through an include root of its own in the build tree, holding one link named like
# the layer's folder below src/ (so includes keep the form "platform/api/X.h"). A target sees a layer's headers only
# when it links that layer: core, which links the api alone, cannot include "platform/linux/..." or "ui/...".
function(tessavane_publish_headers target folder)
    set(root "${PROJECT_BINARY_DIR}/include/${target}")
    get_filename_component(parent "${root}/${folder}" DIRECTORY)
    file(MAKE_DIRECTORY "${parent}")
    if(NOT IS_SYMLINK "${root}/${folder}")
        file(CREATE_LINK "${PROJECT_SOURCE_DIR}/src/${folder}" "${root}/${folder}" SYMBOLIC)
    endif()
    target_include_directories(${target} PUBLIC "${root}")
endfunction()
