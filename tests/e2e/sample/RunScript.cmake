# Runs the program headless with a fixed step on one script and checks the outcome.
#   -DEXE=program -DSCRIPT=file -DWORK=dir
#   [-DEXPECT_FAIL=ON]        the run must exit non-zero
#   [-DEXPECT_STATUS=n]       the run must exit with exactly n
#   [-DARGS=a;b]              run with these arguments instead of the script options
#   [-DEXPECT_OUTPUT=regex]   its standard error must match
#   [-DRUNS=n -DSAME_FILE=f]  run n times, each in its own folder; the file f each run writes must be
#                             byte-identical across runs
if(NOT RUNS)
  set(RUNS 1)
endif()
file(REMOVE_RECURSE "${WORK}")
foreach(run RANGE 1 ${RUNS})
  set(dir "${WORK}/run${run}")
  file(MAKE_DIRECTORY "${dir}")
  if(DEFINED ARGS)
    set(command "${EXE}" ${ARGS})
  else()
    set(command "${EXE}" --headless --fixed-step 16 --data-dir "${dir}/data" --script "${SCRIPT}")
  endif()
  execute_process(
    COMMAND ${command}
    WORKING_DIRECTORY "${dir}"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
  if(DEFINED EXPECT_STATUS)
    if(NOT rc EQUAL EXPECT_STATUS)
      message(FATAL_ERROR "run ${run} exited with ${rc} instead of ${EXPECT_STATUS}:\n${err}")
    endif()
  elseif(EXPECT_FAIL)
    if(rc EQUAL 0)
      message(FATAL_ERROR "run ${run} succeeded but should have failed:\n${err}")
    endif()
  elseif(NOT rc EQUAL 0)
    message(FATAL_ERROR "run ${run} exited with ${rc}:\n${out}${err}")
  endif()
  if(EXPECT_OUTPUT AND NOT err MATCHES "${EXPECT_OUTPUT}")
    message(FATAL_ERROR "run ${run}: standard error does not match \"${EXPECT_OUTPUT}\":\n${err}")
  endif()
  if(SAME_FILE)
    if(NOT EXISTS "${dir}/${SAME_FILE}")
      message(FATAL_ERROR "run ${run} wrote no ${SAME_FILE}:\n${err}")
    endif()
    if(run GREATER 1)
      execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${WORK}/run1/${SAME_FILE}" "${dir}/${SAME_FILE}"
                      RESULT_VARIABLE differ)
      if(NOT differ EQUAL 0)
        message(FATAL_ERROR "${SAME_FILE} of run ${run} differs from run 1")
      endif()
    endif()
  endif()
endforeach()
