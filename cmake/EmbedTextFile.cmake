# SPDX-License-Identifier: MIT
# quorvale_embed_text(NAME SYMBOL COMMENT OUTPUT_VARIABLE): embeds the data
# file NAME.txt of the calling folder as the function SYMBOL() in namespace
# quorvale, and sets OUTPUT_VARIABLE to the generated source, so the
# program carries its tables without reading any file at run time. NAME may
# name a file in a subfolder ("rules/vocabulary").
function(quorvale_embed_text name symbol comment output_variable)
    string(REPLACE "/" "_" stem ${name})
    set(output ${CMAKE_CURRENT_BINARY_DIR}/${stem}_data.cpp)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    add_custom_command(
        OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND}
            -DINPUT=${CMAKE_CURRENT_SOURCE_DIR}/${name}.txt -DINPUT_NAME=${folder}/${name}.txt
            -DOUTPUT=${output} -DSYMBOL=${symbol} -DNAMESPACE=quorvale
            -P ${PROJECT_SOURCE_DIR}/cmake/EmbedText.cmake
        DEPENDS ${name}.txt ${PROJECT_SOURCE_DIR}/cmake/EmbedText.cmake
        COMMENT "${comment}"
        VERBATIM)
    set(${output_variable} ${output} PARENT_SCOPE)
endfunction()

# quorvale_embed_file(FILE SYMBOL COMMENT OUTPUT_VARIABLE): the same for a
# file anywhere in the source tree, named from its root ("po/zh_CN.po").
function(quorvale_embed_file file symbol comment output_variable)
    string(MAKE_C_IDENTIFIER ${file} stem)
    set(output ${CMAKE_CURRENT_BINARY_DIR}/${stem}_data.cpp)
    add_custom_command(
        OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND}
            -DINPUT=${PROJECT_SOURCE_DIR}/${file} -DINPUT_NAME=${file}
            -DOUTPUT=${output} -DSYMBOL=${symbol} -DNAMESPACE=quorvale
            -P ${PROJECT_SOURCE_DIR}/cmake/EmbedText.cmake
        DEPENDS ${PROJECT_SOURCE_DIR}/${file} ${PROJECT_SOURCE_DIR}/cmake/EmbedText.cmake
        COMMENT "${comment}"
        VERBATIM)
    set(${output_variable} ${output} PARENT_SCOPE)
endfunction()
