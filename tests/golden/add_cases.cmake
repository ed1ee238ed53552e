# Read by ctest each time it lists or runs the tests, not at build time: one
# test for every golden case that the runner finds now, so a new case is a
# test without a rebuild. CW_GOLDEN_RUNNER names the runner.
if(NOT EXISTS "${CW_GOLDEN_RUNNER}")
  add_test(golden_tests_NOT_BUILT golden_tests_NOT_BUILT)
  return()
endif()
execute_process(COMMAND "${CW_GOLDEN_RUNNER}" --gtest_list_tests
                OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result TIMEOUT 60)
if(NOT result EQUAL 0)
  message(WARNING "${CW_GOLDEN_RUNNER} --gtest_list_tests failed (${result}): ${errors}")
  # The whole runner, so that the failure shows as a failed test.
  add_test(golden "${CW_GOLDEN_RUNNER}")
  return()
endif()
# "Suite." lines, each followed by "  Name  # GetParam() = ..." lines; the
# comments go first, as a case's path may hold what a list cannot.
string(REGEX REPLACE "  #[^\n]*" "" listing "${listing}")
string(REGEX MATCHALL "[^\n]+" lines "${listing}")
set(suite "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ ]+\\.)$")
    set(suite "${CMAKE_MATCH_1}")
  elseif(suite AND line MATCHES "^  ([^ ]+)$")
    set(name "${suite}${CMAKE_MATCH_1}")
    add_test("${name}" "${CW_GOLDEN_RUNNER}" "--gtest_filter=${name}")
    set_tests_properties("${name}" PROPERTIES SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
  endif()
endforeach()
