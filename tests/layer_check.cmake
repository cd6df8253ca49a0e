cmake_minimum_required(VERSION 3.25)
# scripts/check-layers passes on the sources as they are, and names an
# include against the order once one is planted in a copy of them.
execute_process(COMMAND ${CHECK} ${SOURCE} RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "check-layers fails on the sources as they are:\n${err}")
endif()

file(REMOVE_RECURSE ${WORK})
file(COPY ${SOURCE}/src DESTINATION ${WORK})
file(APPEND ${WORK}/src/journal/draw_journal.cpp "#include \"components/form.h\"\n")
file(APPEND ${WORK}/src/analysis/problem.h "#include <tickets/tickets.h>\n")
file(APPEND ${WORK}/src/windows/analysis/draw_import.cpp "#include \"windows/lottery_window.h\"\n")
file(APPEND ${WORK}/src/windows/output/journal_printout.h "#include \"windows/ticket_texts.h\"\n")
execute_process(COMMAND ${CHECK} ${WORK} RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
file(REMOVE_RECURSE ${WORK})
if(rc EQUAL 0)
  message(FATAL_ERROR "check-layers passes four includes against the order")
endif()
foreach(expected "src/journal/draw_journal.cpp:[0-9]+: journal may not include components"
                 "src/analysis/problem.h:[0-9]+: analysis may not include tickets"
                 "src/windows/analysis/draw_import.cpp:[0-9]+: windows/analysis may not include windows/lottery"
                 "src/windows/output/journal_printout.h:[0-9]+: windows/output may not include windows/tickets")
  if(NOT err MATCHES "${expected}")
    message(FATAL_ERROR "check-layers does not name \"${expected}\":\n${err}")
  endif()
endforeach()
