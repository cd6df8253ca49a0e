# Configures the project in WORK for each combination of tests and benchmarks on and off.
set(failed "")
string(REPLACE "," ";" bench_options "${BENCH_OPTIONS}")
foreach(tests ON OFF)
  foreach(bench IN LISTS bench_options)
    set(dir "${WORK}/tests-${tests}-bench-${bench}")
    file(REMOVE_RECURSE "${dir}")
    execute_process(
      COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${dir} -G ${GENERATOR}
              -DZL_BUILD_TESTS=${tests} -DZL_BUILD_BENCH=${bench}
      OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      string(APPEND failed "\n  ZL_BUILD_TESTS=${tests} ZL_BUILD_BENCH=${bench}:\n${err}")
    endif()
    file(REMOVE_RECURSE "${dir}")
  endforeach()
endforeach()
if(failed)
  message(FATAL_ERROR "configuring failed for:${failed}")
endif()
