# One INTERFACE target carries the flags every target of the tree shares.
add_library(project_flags INTERFACE)
target_compile_features(project_flags INTERFACE cxx_std_20)
set(CMAKE_CXX_EXTENSIONS OFF)
target_compile_options(project_flags INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
    # Designated initialisers may leave members to their default initialisers.
    -Wno-missing-field-initializers)
target_compile_definitions(project_flags INTERFACE JSON_USE_IMPLICIT_CONVERSIONS=0)
# Paths under the tree are written relative to it (file names in messages and debug info), so
# two clones in different folders compile to the same objects and share a compiler cache.
target_compile_options(project_flags INTERFACE -ffile-prefix-map=${PROJECT_SOURCE_DIR}/=)
if(BRANNOWAY_WERROR)
    target_compile_options(project_flags INTERFACE -Werror)
endif()

if(BRANNOWAY_SANITIZE STREQUAL "address")
    target_compile_options(project_flags INTERFACE
        -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    target_link_options(project_flags INTERFACE -fsanitize=address,undefined)
elseif(BRANNOWAY_SANITIZE STREQUAL "thread")
    target_compile_options(project_flags INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
    target_link_options(project_flags INTERFACE -fsanitize=thread)
elseif(NOT BRANNOWAY_SANITIZE STREQUAL "")
    message(FATAL_ERROR "Unknown BRANNOWAY_SANITIZE value '${BRANNOWAY_SANITIZE}'")
endif()
