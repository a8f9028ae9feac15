# Copies the built VST3 and LV2 bundles into the user's plug-in folders, ~/.vst3 and ~/.lv2, replacing
# any earlier copy whole (so no file of an older build stays behind).
# Run by the install-plugins target: cmake -DVST3_BUNDLE=<dir> -DLV2_BUNDLE=<dir> -P InstallPlugins.cmake
if(NOT DEFINED ENV{HOME} OR "$ENV{HOME}" STREQUAL "")
    message(FATAL_ERROR "HOME is not set: no user plug-in folders to install into")
endif()

foreach(pair "VST3_BUNDLE;.vst3" "LV2_BUNDLE;.lv2")
    list(GET pair 0 var)
    list(GET pair 1 folder)
    set(bundle "${${var}}")
    if(NOT IS_DIRECTORY "${bundle}")
        message(FATAL_ERROR "${var} '${bundle}' is not a built bundle")
    endif()
    get_filename_component(name "${bundle}" NAME)
    set(target "$ENV{HOME}/${folder}/${name}")
    file(REMOVE_RECURSE "${target}")
    file(MAKE_DIRECTORY "$ENV{HOME}/${folder}")
    file(COPY "${bundle}" DESTINATION "$ENV{HOME}/${folder}")
    message(STATUS "Installed ${target}")
endforeach()
