# Run after each link of the test binary (cmake -P): writes the ctest file
# that gives each folder of tests/ one test, unit_FOLDER, running that
# folder's GoogleTest cases in one process of the binary. A process for each
# case would start the sanitizers' runtime hundreds of times over; one for the
# whole binary would let a hang or a crash in one folder hide every case
# after it, and run them all on one core.
#
#   -DBINARY=     the test binary
#   -DTESTS_DIR=  the tests/ folder of the source tree
#   -DOUTPUT=     the ctest file written

set(listing_file "${OUTPUT}.json")
execute_process(COMMAND "${BINARY}" --gtest_list_tests "--gtest_output=json:${listing_file}"
                OUTPUT_VARIABLE said ERROR_VARIABLE said RESULT_VARIABLE listed)
if(NOT listed STREQUAL "0")
  message(FATAL_ERROR "${BINARY} could not list its cases (${listed}):\n${said}")
endif()
file(READ "${listing_file}" listing)
file(REMOVE "${listing_file}")

string(JSON suite_count LENGTH "${listing}" testsuites)
set(folders)
if(suite_count GREATER 0)
  math(EXPR last_suite "${suite_count} - 1")
  foreach(s RANGE ${last_suite})
    # Each suite's own text, so that its cases are not looked up in the whole.
    string(JSON suite GET "${listing}" testsuites ${s})
    string(JSON suite_name GET "${suite}" name)
    string(JSON case_count LENGTH "${suite}" testsuite)
    math(EXPR last_case "${case_count} - 1")
    set(suite_folders)
    set(suite_cases)
    foreach(c RANGE ${last_case})
      string(JSON case_name GET "${suite}" testsuite ${c} name)
      string(JSON file GET "${suite}" testsuite ${c} file)
      # The folder below tests/ ("tests" for a file at its top).
      set(folder tests)
      string(FIND "${file}" "${TESTS_DIR}/" at)
      if(at EQUAL 0)
        string(LENGTH "${TESTS_DIR}/" skip)
        string(SUBSTRING "${file}" ${skip} -1 below)
        if(below MATCHES "^([^/]+)/")
          set(folder "${CMAKE_MATCH_1}")
        endif()
      endif()
      list(APPEND suite_folders "${folder}")
      list(APPEND suite_cases "${folder}|${suite_name}.${case_name}")
    endforeach()
    list(REMOVE_DUPLICATES suite_folders)
    list(APPEND folders ${suite_folders})
    # A suite within one folder by its name; one spread over folders case by case.
    list(LENGTH suite_folders spread)
    if(spread EQUAL 1)
      list(APPEND cases_in_${suite_folders} "${suite_name}.*")
    else()
      foreach(entry ${suite_cases})
        string(REGEX MATCH "^([^|]+)\\|(.*)$" entry "${entry}")
        list(APPEND cases_in_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
      endforeach()
    endif()
  endforeach()
endif()

list(REMOVE_DUPLICATES folders)
set(tests "")
foreach(folder ${folders})
  list(JOIN cases_in_${folder} ":" filter)
  string(APPEND tests
         "add_test([==[unit_${folder}]==] [==[${BINARY}]==] [==[--gtest_filter=${filter}]==])\n"
         "set_tests_properties([==[unit_${folder}]==] PROPERTIES LABELS unit TIMEOUT 120)\n")
endforeach()
# Whole or not at all, should ctest read it while it is written.
file(WRITE "${OUTPUT}.new" "${tests}")
file(RENAME "${OUTPUT}.new" "${OUTPUT}")
