# Compiles one probe with the exact flags of a layer's own sources (taken from
# compile_commands.json) and checks the outcome: a wrong-way include must stop
# the compile, naming what it tried; the control must compile.
#
#   cmake -DBUILD_DIR=... -DSOURCE_DIR=... -DTARGET=windloft_game
#         -DINCLUDE=<SDL.h> -DEXPECT=fail -P LayerProbe.cmake
#
# A quoted INCLUDE may hold a glob ("content/*.h"), matched in src/ (or in
# src/GLOB_ROOT): the first header that matches is used, so the probe always
# names a file that exists and only the include roots can keep it out.
# INCLUDE may list several, separated by "|"; EXPECT is fail or compile.
foreach(v BUILD_DIR SOURCE_DIR TARGET INCLUDE EXPECT)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "LayerProbe: -D${v}=... is missing")
  endif()
endforeach()
set(globRoot ${SOURCE_DIR}/src)
if(DEFINED GLOB_ROOT)
  set(globRoot ${globRoot}/${GLOB_ROOT})
endif()

set(lines "")
set(names "")
string(REPLACE "|" ";" includes "${INCLUDE}")
foreach(inc ${includes})
  if(inc MATCHES "^\"(.*)\"$")
    set(rel "${CMAKE_MATCH_1}")
    if(rel MATCHES "[*]")
      file(GLOB found RELATIVE ${globRoot} ${globRoot}/${rel})
      list(SORT found)
      if(NOT found)
        message(FATAL_ERROR "LayerProbe: nothing in ${globRoot} matches ${rel}")
      endif()
      list(GET found 0 rel)
    endif()
    string(APPEND lines "#include \"${rel}\"\n")
    list(APPEND names "${rel}")
  else()
    string(APPEND lines "#include ${inc}\n")
    string(REGEX REPLACE "^<(.*)>$" "\\1" bare "${inc}")
    list(APPEND names "${bare}")
  endif()
endforeach()

# The command of one of TARGET's own objects.
file(READ ${BUILD_DIR}/compile_commands.json db)
string(JSON count LENGTH "${db}")
math(EXPR last "${count} - 1")
set(command "")
foreach(i RANGE ${last})
  string(JSON cmd GET "${db}" ${i} command)
  if(cmd MATCHES " -o CMakeFiles/${TARGET}\\.dir/")
    set(command "${cmd}")
    string(JSON dir GET "${db}" ${i} directory)
    break()
  endif()
endforeach()
if(command STREQUAL "")
  message(FATAL_ERROR "LayerProbe: ${TARGET} has no object in ${BUILD_DIR}/compile_commands.json")
endif()

# Its flags, without the object's source, output and depfile.
separate_arguments(args UNIX_COMMAND "${command}")
set(flags "")
set(skip 0)
foreach(a ${args})
  if(skip)
    set(skip 0)
  elseif(a MATCHES "^-(o|c|MT|MF|MQ)$")
    set(skip 1)
  elseif(NOT a MATCHES "^-(MD|MMD)$")
    list(APPEND flags "${a}")
  endif()
endforeach()

string(MAKE_C_IDENTIFIER "${TARGET}_${INCLUDE}" stem)
set(probe ${BUILD_DIR}/layer-probes/${stem}.cpp)
file(WRITE ${probe} "// A probe of the include roots of ${TARGET}.\n${lines}int main() { return 0; }\n")
execute_process(COMMAND ${flags} -fsyntax-only ${probe}
  WORKING_DIRECTORY ${dir} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(said "${out}${err}")

if(EXPECT STREQUAL "compile")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "LayerProbe: ${TARGET} cannot compile the control probe:\n${lines}\n${said}")
  endif()
  message(STATUS "${TARGET} compiles:\n${lines}")
  return()
endif()

if(rc EQUAL 0)
  message(FATAL_ERROR "LayerProbe: ${TARGET} compiles a wrong-way include:\n${lines}")
endif()
# It must fail on this include, not on some other fault of the probe: a
# system header (<...>) on the guard's #error, one of ours on not finding it.
list(GET names 0 name)
string(REGEX REPLACE "([][.*+?^$()|\\])" "\\\\\\1" quoted "${name}")
list(GET includes 0 first)
if(first MATCHES "^<")
  set(why "windloft layers: [^\n]*${quoted}")
else()
  set(why "${quoted}'?:? (No such file|file not found)")
endif()
if(NOT said MATCHES "${why}")
  message(FATAL_ERROR "LayerProbe: ${TARGET} refused the probe, but not for ${name}:\n${lines}\n${said}")
endif()
message(STATUS "${TARGET} refuses ${name}:\n${said}")
