# Compiler warnings and sanitizers for every target of the project.
add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wconversion -Wsign-conversion)
if(WERROR)
  add_compile_options(-Werror)
endif()

if(SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  # Bounds and precondition checks in the standard library's containers.
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
endif()

if(FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "FUZZ=ON needs clang++ (libFuzzer)")
  endif()
  # Coverage instrumentation everywhere; only fuzz executables link the driver.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
