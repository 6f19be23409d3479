# Shared settings for every engine target: warnings, sanitizers and the module-library helper.

add_library(vorn_build_settings INTERFACE)
target_compile_options(vorn_build_settings INTERFACE -Wall -Wextra)
# A multiply and an add stay two roundings: code built for wider instruction sets (the particle drawing's
# AVX-512 path) must give the very values of the SSE2 build, which has no fused multiply-add.
target_compile_options(vorn_build_settings INTERFACE -ffp-contract=off)
if(VORN_SANITIZE)
    set(VORN_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_compile_options(vorn_build_settings INTERFACE ${VORN_SANITIZER_FLAGS})
    target_link_options(vorn_build_settings INTERFACE ${VORN_SANITIZER_FLAGS})
    target_compile_definitions(vorn_build_settings INTERFACE VORN_SANITIZE_BUILD)
endif()
if(VORN_BUILD_FUZZERS)
    # Coverage for libFuzzer in every engine library; the fuzz targets add the fuzzer's own main.
    target_compile_options(vorn_build_settings INTERFACE -fsanitize=fuzzer-no-link)
endif()

# vorn_add_module(<target> [JOINS_THE_CORE] [DEPENDS <targets...>] [PRIVATE_DEPENDS <targets...>])
# Builds the sources of the calling folder (not its subfolders' tests or tools) into a static library
# whose headers are included by folder. JOINS_THE_CORE: the library's services join the core through static
# registrations (hooks, file loaders) that nothing else refers to; every target that links it through
# vorn_link_libraries links it as vorn_link_services does.
function(vorn_add_module target)
    cmake_parse_arguments(ARG "JOINS_THE_CORE" "" "DEPENDS;PRIVATE_DEPENDS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
        "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.c")
    add_library(${target} STATIC ${sources})
    set_target_properties(${target} PROPERTIES VORN_JOINS_THE_CORE ${ARG_JOINS_THE_CORE}
                                               VORN_MODULE_FOLDER "${CMAKE_CURRENT_SOURCE_DIR}")
    target_include_directories(${target} PUBLIC ${VORN_INCLUDE_ROOTS})
    target_link_libraries(${target} PUBLIC vorn_build_settings)
    vorn_link_libraries(${target} PUBLIC ${ARG_DEPENDS})
    vorn_link_libraries(${target} PRIVATE ${ARG_PRIVATE_DEPENDS})
endfunction()

# vorn_link_services(<target> <PUBLIC|PRIVATE> <libraries...>): links libraries whose services join the core
# through static registrations (start-up hooks, file loaders) that nothing else refers to, so every object
# file is kept.
function(vorn_link_services target scope)
    foreach(library ${ARGN})
        target_link_libraries(${target} ${scope} "$<LINK_LIBRARY:WHOLE_ARCHIVE,${library}>")
    endforeach()
endfunction()

# vorn_link_libraries(<target> <PUBLIC|PRIVATE> <libraries...>): links libraries, each module that joins the
# core through vorn_link_services wherever it is linked: a program may not link a library whole in one place
# and in part in another. A module is made before the targets that link it.
function(vorn_link_libraries target scope)
    foreach(library ${ARGN})
        set(joins OFF)
        if(TARGET ${library})
            get_target_property(joins ${library} VORN_JOINS_THE_CORE)
        endif()
        if(joins)
            vorn_link_services(${target} ${scope} ${library})
        else()
            target_link_libraries(${target} ${scope} ${library})
        endif()
    endforeach()
endfunction()

# Headers are included by their area: "Core/Properties/NamedProperties.h", "Rill/Procedure.h". The roots are
# this project's own folders, so the project also builds as a subdirectory of another one.
set(VORN_INCLUDE_ROOTS "${PROJECT_SOURCE_DIR}/EngineModules" "${PROJECT_SOURCE_DIR}")

# vorn_write_boundary_manifest(<file>): what tools/check-module-boundaries.py reads, as JSON: the folders
# includes are searched in, and every target of the project with its sources, the targets it links and,
# for a module, the folder it owns. Called once every target is made.
function(vorn_write_boundary_manifest file)
    vorn_collect_targets(targets "${PROJECT_SOURCE_DIR}")
    set(entries "")
    foreach(target ${targets})
        get_target_property(folder ${target} SOURCE_DIR)
        get_target_property(module_folder ${target} VORN_MODULE_FOLDER)
        set(sources "")
        get_target_property(listed ${target} SOURCES)
        foreach(source ${listed})
            cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${folder}" NORMALIZE)
            list(APPEND sources "${source}")
        endforeach()
        set(links "")
        foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
            get_target_property(linked ${target} ${property})
            if(linked)
                list(APPEND links ${linked})
            endif()
        endforeach()
        vorn_json_strings(sources_json ${sources})
        vorn_json_strings(links_json ${links})
        set(module_json "null")
        if(module_folder)
            set(module_json "\"${module_folder}\"")
        endif()
        list(APPEND entries "    {\"name\": \"${target}\", \"module_folder\": ${module_json},\n     \"sources\": ${sources_json},\n     \"links\": ${links_json}}")
    endforeach()
    list(JOIN entries ",\n" entries)
    vorn_json_strings(roots_json ${VORN_INCLUDE_ROOTS} "${PROJECT_SOURCE_DIR}/tests")
    file(WRITE "${file}" "{\"source_dir\": \"${PROJECT_SOURCE_DIR}\",\n \"include_roots\": ${roots_json},\n \"targets\": [\n${entries}\n]}\n")
endfunction()

# The targets made in a folder and the folders below it.
function(vorn_collect_targets result folder)
    get_property(found DIRECTORY "${folder}" PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subfolders DIRECTORY "${folder}" PROPERTY SUBDIRECTORIES)
    foreach(subfolder ${subfolders})
        vorn_collect_targets(below "${subfolder}")
        list(APPEND found ${below})
    endforeach()
    set(${result} ${found} PARENT_SCOPE)
endfunction()

# A JSON array of strings; the project's paths and target names hold no quote or backslash.
function(vorn_json_strings result)
    set(quoted "")
    foreach(item ${ARGN})
        list(APPEND quoted "\"${item}\"")
    endforeach()
    list(JOIN quoted ", " quoted)
    set(${result} "[${quoted}]" PARENT_SCOPE)
endfunction()
