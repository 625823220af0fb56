# The window program's command line from a terminal: --help and --version print to standard output
# and exit 0 before any window (the platform named here has no display to open); an unknown switch
# is one line on standard error and exit status 2.
function(run expected_status)
    execute_process(COMMAND ${PROGRAM} ${ARGN}
        RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
    if(NOT status STREQUAL expected_status)
        message(FATAL_ERROR "${ARGN}: status ${status}, expected ${expected_status}\n${out}${err}")
    endif()
    set(out "${out}" PARENT_SCOPE)
    set(err "${err}" PARENT_SCOPE)
endfunction()

set(ENV{QT_QPA_PLATFORM} xcb)
unset(ENV{DISPLAY})
unset(ENV{WAYLAND_DISPLAY})
run(0 --help)
if(NOT out MATCHES "^Usage: vantreldiff " OR NOT err STREQUAL "")
    message(FATAL_ERROR "--help printed:\n${out}\nand on standard error:\n${err}")
endif()
run(0 -b --version a b)
if(NOT out MATCHES "^vantreldiff \\(Vantrel Diff\\) [0-9]")
    message(FATAL_ERROR "--version printed: ${out}")
endif()

set(ENV{QT_QPA_PLATFORM} offscreen)
run(2 -t --frobnicate a b)
# Qt may add notes of its own before it; the refusal is the last line.
if(NOT err MATCHES "(^|\n)vantreldiff: unknown switch '--frobnicate' \\(try --help\\)\n$"
   OR NOT out STREQUAL "")
    message(FATAL_ERROR "unknown switch gave:\n${out}${err}")
endif()

run(2 -L one -L two --label three a b)
if(NOT err MATCHES "(^|\n)vantreldiff: too many file label options \\(try --help\\)\n$")
    message(FATAL_ERROR "a third label gave:\n${out}${err}")
endif()

# With no display named, the window cannot open: Qt would abort with a core dump, so the program
# checks the line and says so itself, with status 2, also for the display servers named outright.
unset(ENV{QT_QPA_PLATFORM})
run(2 -t --frobnicate a b)
if(NOT err STREQUAL "vantreldiff: unknown switch '--frobnicate' (try --help)\n")
    message(FATAL_ERROR "unknown switch without a display gave:\n${out}${err}")
endif()
foreach(platform "" "-platform;xcb" "--platform;wayland;-style;fusion;-reverse")
    run(2 ${platform} a b)
    if(NOT err MATCHES "^vantreldiff: there is no display to open the window on .*vantreldiff-cli"
       OR NOT out STREQUAL "")
        message(FATAL_ERROR "${platform} without a display gave:\n${out}${err}")
    endif()
endforeach()
