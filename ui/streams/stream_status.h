#pragma once
// The state of an object stream. The numbers are those the desktop file's
// error box reports; a stream keeps the first error it meets.
#include <string>

namespace ui {

// The info value that comes with an error: the system's error code for a
// failed open, read or write; the byte position for damaged data and for a
// read past the end; the type number for GetError and PutError.
enum class StreamStatus : int {
  Ok = 0,
  AccessError = -1,  // the file or its contents cannot be used (I/O failure, damaged data)
  InitError = -2,    // the file cannot be opened or created
  ReadError = -3,    // read past the end
  WriteError = -4,   // the data cannot be written
  GetError = -5,     // an object of an unregistered type was read
  PutError = -6,     // an object of an unregistered type was to be written
};

// The error box text for a status, with info as a decimal number:
// "Stream access error %d", "Cannot initialize stream, code %d",
// "%d Read beyond end of stream", "Write error %d; cannot expand stream",
// "Get of unregistered type %d", "Put of unregistered type %d".
// Ok gives an empty text.
std::string StreamErrorText(StreamStatus status, int info);

}  // namespace ui
