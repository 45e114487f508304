# jestwell-cli as a user runs it, for a system where the companion's own
# tests (which drive it through a POSIX shell) do not run: Windows under
# Wine. Imports the sample collection, adds a joke, reads it back, lists,
# exports and checks the database.
#
#   cmake -DCLI=jestwell-cli.exe -DEMULATOR=wine -DSAMPLES=samples/jokes.txt
#         -DWORK=folder -P cli_smoke.cmake

# Runs the companion with the arguments after `expected` and fails unless it
# ends with status 0 and its standard output holds expected.
function(expect_run expected)
    execute_process(COMMAND ${EMULATOR} ${CLI} ${ARGN} WORKING_DIRECTORY ${WORK}
                    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    string(REPLACE "\r\n" "\n" out "${out}")
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "jestwell-cli ${ARGN}: status ${status}\n${out}\n${err}")
    endif()
    string(FIND "${out}" "${expected}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "jestwell-cli ${ARGN}: no \"${expected}\" in\n${out}\n${err}")
    endif()
endfunction()

# Runs the companion with its standard input from the file input and the
# arguments after it, and fails unless it ends with status 1 and its standard
# error holds expected.
function(expect_refusal expected input)
    execute_process(COMMAND ${EMULATOR} ${CLI} ${ARGN} WORKING_DIRECTORY ${WORK}
                    INPUT_FILE ${input} RESULT_VARIABLE status OUTPUT_VARIABLE out
                    ERROR_VARIABLE err)
    string(FIND "${err}" "${expected}" at)
    if(NOT status EQUAL 1 OR at EQUAL -1)
        message(FATAL_ERROR "jestwell-cli ${ARGN}: status ${status}, no \"${expected}\" in\n${err}")
    endif()
endfunction()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/text.txt "Why did the wine go to Windows?\nFor the file locks.\n")

expect_run("Imported 40 jokes" import ${SAMPLES} jokes.dbf)
expect_run("41" add jokes.dbf --type Pun --title "Under Wine" --text text.txt)
expect_run("Title: Under Wine\nText:\nWhy did the wine go to Windows?\nFor the file locks.\n"
           show jokes.dbf 41)
expect_run("41\tPun\tUnder Wine" list jokes.dbf --sort title --find title=Wine)
expect_run("\"title\": \"Under Wine\"" export --format json jokes.dbf -)
expect_run("41 records (0 marked deleted)" check jokes.dbf)
expect_run("" delete jokes.dbf 41)
expect_run("40 records" check jokes.dbf)

# Standard input is read as bytes, as a file is: an end-of-file mark
# (Ctrl+Z) with more after it is refused, where text mode would quietly end
# the input there.
string(ASCII 26 end_mark)
set(joke "Type\r\nPun\r\nTitle\r\nOne\r\nText\r\nFirst\r\nMemo\r\n")
file(WRITE ${WORK}/marked.txt "${joke}${end_mark}${joke}")
expect_refusal("-:8: Line 8 holds an end-of-file mark" ${WORK}/marked.txt import - marked.dbf)
