# Runs board-preview headless with a fixed step on one board and one script and checks the outcome.
#   -DEXE=program -DBOARD=id-or-path -DSCRIPT=file -DWORK=dir
#   [-DEXPECT_FAIL=ON]        the run must exit non-zero
#   [-DEXPECT_OUTPUT=regex]   its standard error must match
#   [-DEXPECT_FILES=a;b]      files the script writes (in the run folder), each non-empty
#   [-DEXPECT_DUMP=text]      scene.json must contain this text
#   [-DRUNS=n -DSAME_FILE=f]  run n times; the file f must be byte-identical across runs
if(NOT RUNS)
  set(RUNS 1)
endif()
file(REMOVE_RECURSE "${WORK}")
foreach(run RANGE 1 ${RUNS})
  set(dir "${WORK}/run${run}")
  file(MAKE_DIRECTORY "${dir}")
  execute_process(
    COMMAND "${EXE}" --headless --fixed-step 16 --data-dir "${dir}/data" --script "${SCRIPT}" "${BOARD}"
    WORKING_DIRECTORY "${dir}"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
  if(EXPECT_FAIL)
    if(rc EQUAL 0)
      message(FATAL_ERROR "run ${run} succeeded but should have failed:\n${err}")
    endif()
  elseif(NOT rc EQUAL 0)
    message(FATAL_ERROR "run ${run} exited with ${rc}:\n${out}${err}")
  endif()
  if(EXPECT_OUTPUT AND NOT err MATCHES "${EXPECT_OUTPUT}")
    message(FATAL_ERROR "run ${run}: standard error does not match \"${EXPECT_OUTPUT}\":\n${err}")
  endif()
  foreach(f ${EXPECT_FILES})
    set(size 0)
    if(EXISTS "${dir}/${f}")
      file(SIZE "${dir}/${f}" size)
    endif()
    if(size EQUAL 0)
      message(FATAL_ERROR "run ${run} wrote no ${f}:\n${err}")
    endif()
  endforeach()
  if(EXPECT_DUMP)
    file(READ "${dir}/scene.json" dump)
    string(FIND "${dump}" "${EXPECT_DUMP}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "run ${run}: scene.json does not contain ${EXPECT_DUMP}")
    endif()
  endif()
  if(SAME_FILE AND run GREATER 1)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${WORK}/run1/${SAME_FILE}" "${dir}/${SAME_FILE}"
                    RESULT_VARIABLE differ)
    if(NOT differ EQUAL 0)
      message(FATAL_ERROR "${SAME_FILE} of run ${run} differs from run 1")
    endif()
  endif()
endforeach()
