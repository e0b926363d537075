// Bytes of a file shown in a message: a message stays one line of plain text whatever the file
// holds, so that the modeller's boxes and the converter's lines show the same words.
#ifndef VORNICK_ABC_ABCMESSAGETEXT_H
#define VORNICK_ABC_ABCMESSAGETEXT_H

#include <string>
#include <string_view>

// Printable ASCII as it is; control bytes and bytes above 0x7F as \xHH (a line break is \x0A).
std::string EscapedBytes(std::string_view bytes);

// Names in ABC files are bytes with no code page; text that wants UTF-8 gets each byte as the
// Unicode character of the same number, so no byte is lost and every name stays valid text.
std::string BytesToUtf8(std::string_view bytes);

// Whether every byte is printable ASCII, from the blank to the tilde.
bool IsPrintableAscii(std::string_view bytes);

#endif
