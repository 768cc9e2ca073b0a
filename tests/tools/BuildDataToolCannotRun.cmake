# norvika-build-data on a folder whose build cannot run makes no Data
# folder: a source missing or empty is found before anything is made, and a
# build that reads its sources and is then not done takes away the Data
# folder it made. Each message names the file as the folder was typed,
# relative or absolute.
# Arguments: TOOL, DOCS (utils/Docs of the sources), WORK (a folder of its own).
cmake_policy(SET CMP0007 NEW)  # the empty field of a case stays a field

# A case: what it is, how make_sources makes its folder, the file its
# message names ("" where the build runs and names no source), the message.
set(cases
    "no Greek list|greek-missing|utils/Docs/Greek.txt|Cannot read [^\n]*utils/Docs/Greek.txt: missing"
    "an empty Greek list|greek-empty|utils/Docs/Greek.txt|utils/Docs/Greek.txt is empty"
    "no source|source-missing|utils/Docs/OLO2.tbo|Cannot read [^\n]*utils/Docs/OLO2.tbo: missing"
    "an empty source|source-empty|utils/Docs/OLO2.tbo|utils/Docs/OLO2.tbo is empty"
    "a Greek list that matches nothing|greek-unmatched||The Greek list gave no Greek headwords")

function(make_sources dir how)
  file(MAKE_DIRECTORY ${dir}/utils/Docs)
  if(NOT how STREQUAL "source-missing")
    file(COPY ${DOCS}/OLO2.tbo DESTINATION ${dir}/utils/Docs)
  endif()
  if(how STREQUAL "source-empty")
    file(WRITE ${dir}/utils/Docs/OLO2.tbo "")
  endif()
  if(how STREQUAL "greek-empty")
    file(WRITE ${dir}/utils/Docs/Greek.txt "")
  elseif(how STREQUAL "greek-unmatched")
    file(WRITE ${dir}/utils/Docs/Greek.txt "x = nothing of the dictionary\r\n")
  elseif(NOT how STREQUAL "greek-missing")
    file(COPY ${DOCS}/Greek.txt DESTINATION ${dir}/utils/Docs)
  endif()
endfunction()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
foreach(c ${cases})
  string(REPLACE "|" ";" c "${c}")
  list(GET c 0 what)
  list(GET c 1 how)
  list(GET c 2 named)
  list(GET c 3 says)
  # Once typed relative to where the tool starts, once absolute.
  foreach(typed "${how}" "${WORK}/${how}")
    file(REMOVE_RECURSE ${WORK}/${how})
    make_sources(${WORK}/${how} ${how})
    execute_process(COMMAND ${TOOL} ${typed} WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc OUTPUT_VARIABLE out
                    ERROR_VARIABLE err)
    if(rc EQUAL 0)
      message(FATAL_ERROR "${what} (${typed}) built:\n${out}")
    endif()
    if(EXISTS ${WORK}/${how}/Data)
      message(FATAL_ERROR "${what} (${typed}) left a Data folder:\n${out}")
    endif()
    if(NOT out MATCHES "${says}")
      message(FATAL_ERROR "${what} (${typed}) did not say so:\n${out}")
    endif()
    if(named)
      string(FIND "${out}" "${typed}/${named}" at)
      if(at LESS 0)
        message(FATAL_ERROR "${what}: the message does not name ${typed}/${named}:\n${out}")
      endif()
      if(out MATCHES "Created the folder")
        message(FATAL_ERROR "${what} (${typed}) made a Data folder first:\n${out}")
      endif()
    else()
      string(FIND "${out}" "Removed the folder ${typed}/Data again" at)
      if(at LESS 0)
        message(FATAL_ERROR "${what} (${typed}): the tool did not say it took its Data folder away:\n${out}")
      endif()
    endif()
    if(NOT out MATCHES "Build not done: the data files were not replaced")
      message(FATAL_ERROR "${what} (${typed}): the tool did not say the build was not done:\n${out}")
    endif()
  endforeach()
endforeach()

# A letter-tables file that cannot be written is found before anything is
# made: in a folder that is not there, or where a folder stands.
file(REMOVE_RECURSE ${WORK}/tables)
make_sources(${WORK}/tables all)
file(MAKE_DIRECTORY ${WORK}/tables/a-folder.cpp)
foreach(tables "${WORK}/nonexistent/dir/t.cpp" "${WORK}/tables/a-folder.cpp")
  execute_process(COMMAND ${TOOL} --letter-tables ${tables} ${WORK}/tables RESULT_VARIABLE rc OUTPUT_VARIABLE out)
  if(rc EQUAL 0 OR EXISTS ${WORK}/tables/Data OR EXISTS ${WORK}/nonexistent)
    message(FATAL_ERROR "${tables}: the tool built or left a Data folder:\n${out}")
  endif()
  string(FIND "${out}" "Cannot write ${tables}: " at)
  if(at LESS 0 OR out MATCHES "Created the folder" OR NOT out MATCHES "Build not done")
    message(FATAL_ERROR "${tables}: the tool did not refuse before making anything:\n${out}")
  endif()
endforeach()

# A check that fails after the build: the Data folder the tool made goes,
# with the six files built into it.
file(REMOVE_RECURSE ${WORK}/check)
make_sources(${WORK}/check all)
# The last entry's line reads as rich text only up to the brace that closes
# its document after the translation; its description, read on its own,
# nests deeper than any rich-text control reads.
string(REPEAT "{" 600 deep)
file(APPEND ${WORK}/check/utils/Docs/OLO2.tbo "zzz [z]} ${deep}x\r\n")
execute_process(COMMAND ${TOOL} ${WORK}/check RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(rc EQUAL 0 OR EXISTS ${WORK}/check/Data)
  message(FATAL_ERROR "a description the check refuses left a Data folder:\n${out}")
endif()
if(NOT out MATCHES "Problem with k=" OR NOT out MATCHES "Removed the folder ${WORK}/check/Data again")
  message(FATAL_ERROR "the check did not fail, or the tool did not say it took its Data folder away:\n${out}")
endif()

# A Data folder that was there before stays, with what it held, whatever
# stops the build.
foreach(how greek-missing greek-unmatched)
  file(REMOVE_RECURSE ${WORK}/kept)
  make_sources(${WORK}/kept ${how})
  file(WRITE ${WORK}/kept/Data/NorvikaI.tbo "old NorvikaI.tbo")
  execute_process(COMMAND ${TOOL} ${WORK}/kept RESULT_VARIABLE rc OUTPUT_VARIABLE out)
  file(READ ${WORK}/kept/Data/NorvikaI.tbo kept)
  if(rc EQUAL 0 OR NOT kept STREQUAL "old NorvikaI.tbo" OR out MATCHES "Removed the folder")
    message(FATAL_ERROR "${how}: the build touched the Data folder that was there:\n${out}")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
