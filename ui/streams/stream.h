#pragma once
// What every object stream has: a status with its info value and a
// replaceable error operation.
#include <cstdint>
#include <functional>

#include "ui/streams/stream_status.h"

namespace ui {

class TStream {
 public:
  // Runs after the stream has recorded an error in its status and info; the
  // application replaces it to show the error box.
  using ErrorHandler = std::function<void(TStream&)>;

  TStream() = default;
  TStream(const TStream&) = delete;
  TStream& operator=(const TStream&) = delete;
  virtual ~TStream() = default;

  StreamStatus Status() const { return status_; }
  int ErrorInfo() const { return errorInfo_; }
  bool Ok() const { return status_ == StreamStatus::Ok; }

  // Records the error and calls the handler. Errors are sticky: once the
  // status is not Ok, later errors are ignored, reads yield zeros and writes
  // are dropped, so one damaged file gives one report.
  void Error(StreamStatus status, int info);
  // Back to Ok, for a caller that has dealt with the error.
  void Reset();

  void SetErrorHandler(ErrorHandler handler) { errorHandler_ = std::move(handler); }

 private:
  StreamStatus status_ = StreamStatus::Ok;
  int errorInfo_ = 0;
  ErrorHandler errorHandler_;
};

}  // namespace ui
