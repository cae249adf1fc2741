# Compiler flags for the sanitizer and fuzzing builds (see the Makefile's sanitize and fuzz targets).
if(VOKERI_SANITIZE STREQUAL "address")
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
elseif(VOKERI_SANITIZE STREQUAL "thread")
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
elseif(NOT VOKERI_SANITIZE STREQUAL "")
  message(FATAL_ERROR "VOKERI_SANITIZE must be address, thread or empty")
endif()
# Sanitizer builds also stop on UI code called off the UI thread (Platform/EventLoop.h),
# as debug builds do, whatever their build type.
if(NOT VOKERI_SANITIZE STREQUAL "")
  add_compile_definitions(VOKERI_THREAD_CHECKS)
endif()

if(VOKERI_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "The fuzz targets need clang (CXX=clang++)")
  endif()
  # Undefined behaviour stops the target like any other finding, instead of a line in its log.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
