/*
 * Keeps a stream's first error until Reset.
 */
#include "ui/streams/stream.h"

namespace ui {

void TStream::Error(StreamStatus status, int info) {
  if (!Ok() || status == StreamStatus::Ok) return;
  status_ = status;
  errorInfo_ = info;
  // Called last, so the handler can read the status and info.
  if (errorHandler_) errorHandler_(*this);
}

void TStream::Reset() {
  status_ = StreamStatus::Ok;
  errorInfo_ = 0;
}

}  // namespace ui
