# norvika-build-data end to end: a Greek list without Greek rows leaves every
# data file as it was and exits non-zero; the sources as they are build in one
# command and give the program's letter tables.
# Arguments: TOOL, DOCS (utils/Docs of the sources), WORK (a folder of its own),
# TABLES (the letter tables the program was built with).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/utils/Docs ${WORK}/Data)
file(COPY ${DOCS}/OLO2.tbo DESTINATION ${WORK}/utils/Docs)
file(WRITE ${WORK}/utils/Docs/Greek.txt "")
foreach(f NorvikaI.tbo NorvikaHI.tbo Norvika.tbo)
  file(WRITE ${WORK}/Data/${f} "old ${f}")
endforeach()

execute_process(COMMAND ${TOOL} ${WORK} RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(rc EQUAL 0)
  message(FATAL_ERROR "an empty Greek list built:\n${out}")
endif()
if(NOT out MATCHES "Build not done: the data files were not replaced")
  message(FATAL_ERROR "the tool did not say the build was not done:\n${out}")
endif()
foreach(f NorvikaI.tbo NorvikaHI.tbo Norvika.tbo)
  file(READ ${WORK}/Data/${f} now)
  if(NOT now STREQUAL "old ${f}")
    message(FATAL_ERROR "Data/${f} was replaced")
  endif()
endforeach()

file(COPY ${DOCS}/Greek.txt DESTINATION ${WORK}/utils/Docs)
execute_process(COMMAND ${TOOL} --letter-tables ${WORK}/tables.cpp ${WORK} RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the sources did not build:\n${out}")
endif()
file(READ ${WORK}/tables.cpp made)
file(READ ${TABLES} shipped)
if(NOT made STREQUAL shipped)
  message(FATAL_ERROR "the tables made from the sources are not the program's")
endif()
file(REMOVE_RECURSE ${WORK})
