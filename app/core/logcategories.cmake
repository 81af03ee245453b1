# qor_log_categories(LIST OUT_DIR): turns the list of logging categories into
# OUT_DIR/core/logcategories.h, which declares every category, and
# OUT_DIR/core/logcategories.cpp, which defines them. Sets QOR_LOG_CATEGORIES_SOURCE
# to the source. The files are rewritten only when the list changes.
function(qor_log_categories list out_dir)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${list}")
  file(STRINGS "${list}" lines REGEX "^[ \t]*[^# \t]")
  set(declarations "")
  set(definitions "")
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    string(REGEX REPLACE "[ \t]+" ";" fields "${line}")
    list(LENGTH fields count)
    if(count LESS 2 OR count GREATER 3)
      message(FATAL_ERROR "${list}: not a category line: ${line}")
    endif()
    list(GET fields 0 function)
    list(GET fields 1 name)
    set(level "")
    if(count EQUAL 3)
      list(GET fields 2 level)
      set(level ", ${level}")
    endif()
    string(APPEND declarations "Q_DECLARE_LOGGING_CATEGORY(${function})\n")
    string(APPEND definitions "Q_LOGGING_CATEGORY(${function}, \"${name}\"${level})\n")
  endforeach()
  file(CONFIGURE OUTPUT "${out_dir}/core/logcategories.h" @ONLY CONTENT
"// Made from app/core/logcategories.txt: change the list, not this file.
#pragma once

#include <QLoggingCategory>

@declarations@")
  file(CONFIGURE OUTPUT "${out_dir}/core/logcategories.cpp" @ONLY CONTENT
"// Made from app/core/logcategories.txt: change the list, not this file.
#include \"core/logcategories.h\"

@definitions@")
  set(QOR_LOG_CATEGORIES_SOURCE "${out_dir}/core/logcategories.cpp" PARENT_SCOPE)
endfunction()
