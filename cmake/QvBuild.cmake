# Build flags shared by every target of the project.

set(QV_WARNINGS -Wall -Wextra -Werror)

if(QV_SANITIZE STREQUAL "address")
  # Undefined behaviour ends the test program, as a memory error does.
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
elseif(QV_SANITIZE STREQUAL "thread")
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

if(QV_FUZZ)
  # Everything is instrumented for coverage; only the fuzz targets link the fuzzer's main.
  # Undefined behaviour stops the run like a memory error does, so that the fuzzer
  # reports it as a finding instead of printing it and going on.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# qv_target_warnings(target): the project's warning set on one of its own targets.
function(qv_target_warnings target)
  target_compile_options(${target} PRIVATE ${QV_WARNINGS})
endfunction()
