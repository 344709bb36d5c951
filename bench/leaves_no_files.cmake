# Runs the benchmarks that make files of their own (the self-check's stamped
# program, the console tools' sources, the SmartRef lists, the typing
# window's project) with TMPDIR set to an empty folder, and fails when the
# run leaves anything in it, or leaves a stamped program in /tmp as the
# self-check's exit handler once did. The same run's table of ratios must
# judge the rows that ran and say of the others that they did not run.
# Called with -DBENCH=<the benchmark program> -DFOLDER=<a folder to use>.
file(GLOB stamped_before /tmp/bramble-self-check-*)
# The toolkit's runtime folder goes apart: it is none of the benchmark's.
set(scratch "${FOLDER}/tmp")
set(runtime "${FOLDER}/runtime")
file(REMOVE_RECURSE "${FOLDER}")
file(MAKE_DIRECTORY "${scratch}" "${runtime}")
file(CHMOD "${runtime}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env TMPDIR=${scratch} XDG_RUNTIME_DIR=${runtime}
          QT_QPA_PLATFORM=offscreen
          ${BENCH} "--benchmark_filter=BM_SelfCheck|BM_ReadSameBlocksBare|BM_Tools/lines_10MB|BM_SmartRefLookup|BM_Typing/end_10KB"
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the benchmark failed (${status}): ${err}")
endif()
# The figures show that the files were made and used.
foreach(line "self-check of a 16 MB program"
             "bramble-tools lines / wc -l \\(10 MB\\): +[0-9.]+  at most 1.5 +(PASS|FAIL)\n"
             "SmartRef lookup, 20 000 lines / 20 lines: +[0-9.]+  about 1 +(PASS|FAIL)\n"
             "typing 200 characters at the end, window / bare \\(10 KB\\): +[0-9.]+  at most 1.2 +(PASS|FAIL)\n"
             "self-check / reading the same file bare: +[0-9.]+ +watch\n"
             "open project / bare QScintilla load \\(10 MB\\): +-  at most 1.5 +not run: BM_OpenProject/10 filtered out\n")
  if(NOT out MATCHES "${line}")
    message(FATAL_ERROR "the benchmark printed no \"${line}\" line:\n${out}")
  endif()
endforeach()
file(GLOB_RECURSE left "${scratch}/*")
file(GLOB left_folders LIST_DIRECTORIES true "${scratch}/*")
if(left OR left_folders)
  message(FATAL_ERROR "the benchmark left files behind: ${left} ${left_folders}")
endif()
file(GLOB stamped_after /tmp/bramble-self-check-*)
list(REMOVE_ITEM stamped_after ${stamped_before} "")
if(stamped_after)
  message(FATAL_ERROR "the benchmark left a stamped program in /tmp: ${stamped_after}")
endif()
file(REMOVE_RECURSE "${FOLDER}")
