# Runs the game under a virtual display for a number of frames, has it write the last one as a
# PNG, and checks that the picture is there, has the window's size and is not a blank screen.
#   cmake -DXVFB_RUN=... -DMORVI=... -DSHOT=... -DFRAMES=30 [-DARGS="--level 1 ..."] [-DDATA=FOLDER]
#         -P CheckScreenshot.cmake
# ARGS are more game arguments; with DATA the player's data goes to that folder, made afresh, so a
# new player's inventory is used.
file(REMOVE "${SHOT}")
separate_arguments(extra UNIX_COMMAND "${ARGS}")
if(DATA)
  file(REMOVE_RECURSE "${DATA}")
  file(MAKE_DIRECTORY "${DATA}")
  set(ENV{MORVI_DATA_DIR} "${DATA}")
endif()
execute_process(COMMAND "${XVFB_RUN}" -a "${MORVI}" ${extra} --screenshot "${SHOT}" --frames "${FRAMES}"
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "morvi ${ARGS} --screenshot ended with ${rc}")
endif()
if(NOT EXISTS "${SHOT}")
  message(FATAL_ERROR "no screenshot was written to ${SHOT}")
endif()

file(READ "${SHOT}" head LIMIT 24 HEX)
string(SUBSTRING "${head}" 0 16 signature)
if(NOT signature STREQUAL "89504e470d0a1a0a")
  message(FATAL_ERROR "${SHOT} is not a PNG file")
endif()
string(SUBSTRING "${head}" 32 8 width)
string(SUBSTRING "${head}" 40 8 height)
math(EXPR width "0x${width}")
math(EXPR height "0x${height}")
if(NOT width EQUAL 540 OR NOT height EQUAL 960)
  message(FATAL_ERROR "${SHOT} is ${width} x ${height}, not the window's 540 x 960")
endif()

# One flat colour over the whole window packs into about 4 KB; the drawn scene takes well over
# 100 KB.
file(SIZE "${SHOT}" size)
if(size LESS 20000)
  message(FATAL_ERROR "${SHOT} looks blank: only ${size} bytes")
endif()
message(STATUS "${SHOT}: ${width} x ${height}, ${size} bytes")
