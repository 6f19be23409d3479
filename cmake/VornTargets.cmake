# Shared settings for every engine target: warnings, sanitizers and the module-library helper.

add_library(vorn_build_settings INTERFACE)
target_compile_options(vorn_build_settings INTERFACE -Wall -Wextra)
if(VORN_SANITIZE)
    set(VORN_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_compile_options(vorn_build_settings INTERFACE ${VORN_SANITIZER_FLAGS})
    target_link_options(vorn_build_settings INTERFACE ${VORN_SANITIZER_FLAGS})
    target_compile_definitions(vorn_build_settings INTERFACE VORN_SANITIZE_BUILD)
endif()

# vorn_add_module(<target> [DEPENDS <targets...>])
# Builds the sources of the calling folder (not its subfolders' tests or tools) into a static library
# whose headers are included by folder.
function(vorn_add_module target)
    cmake_parse_arguments(ARG "" "" "DEPENDS;PRIVATE_DEPENDS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
        "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.c")
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${VORN_INCLUDE_ROOTS})
    target_link_libraries(${target} PUBLIC vorn_build_settings ${ARG_DEPENDS} PRIVATE ${ARG_PRIVATE_DEPENDS})
endfunction()

# Headers are included by their folder: "Core/NamedProperties.h", "Rill/Procedure.h".
set(VORN_INCLUDE_ROOTS "${CMAKE_SOURCE_DIR}/EngineModules" "${CMAKE_SOURCE_DIR}")
