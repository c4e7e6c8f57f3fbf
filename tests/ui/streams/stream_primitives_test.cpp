#include <gtest/gtest.h>

#include <string>

#include "tests/ui/streams/stream_test_support.h"
#include "ui/streams/stream_status.h"

namespace {

using streamtest::Bytes;
using ui::StreamStatus;

const ui::TStreamRegistry kNoTypes;

// Each case writes values, checks the exact bytes and reads them back, with
// buffers small enough to split every value across refills.
struct PrimitiveCase {
  const char* name;
  std::function<void(ui::TOutStream&)> write;
  Bytes bytes;
  std::function<void(ui::TInStream&)> readAndCheck;
};

std::vector<PrimitiveCase> PrimitiveCases() {
  const std::string text255(255, 'x');
  return {
      {"byte",
       [](auto& out) { out.WriteByte(0xA5); },
       {0xA5},
       [](auto& in) { EXPECT_EQ(in.ReadByte(), 0xA5); }},
      {"word little-endian",
       [](auto& out) { out.WriteWord(0x1234); },
       {0x34, 0x12},
       [](auto& in) { EXPECT_EQ(in.ReadWord(), 0x1234); }},
      {"long little-endian",
       [](auto& out) { out.WriteLong(0xDEADBEEF); },
       {0xEF, 0xBE, 0xAD, 0xDE},
       [](auto& in) { EXPECT_EQ(in.ReadLong(), 0xDEADBEEFu); }},
      {"string",
       [](auto& out) { out.WriteString("AB\x80"); },
       {3, 'A', 'B', 0x80},
       [](auto& in) { EXPECT_EQ(in.ReadString(), "AB\x80"); }},
      {"nil string",
       [](auto& out) { out.WriteNilString(); },
       {0},
       [](auto& in) { EXPECT_EQ(in.ReadString(), ""); }},
      {"string cut to 255 on writing", [](auto& out) { out.WriteString(std::string(300, 'x')); },
       [&] {
         Bytes b{255};
         b.insert(b.end(), 255, 'x');
         return b;
       }(),
       [text255](auto& in) { EXPECT_EQ(in.ReadString(), text255); }},
      {"string cut to the field on reading",
       [](auto& out) { out.WriteString("ABCDEF"); },
       {6, 'A', 'B', 'C', 'D', 'E', 'F'},
       [](auto& in) { EXPECT_EQ(in.ReadString(4), "ABCD"); }},
      {"fixed string padded",
       [](auto& out) { out.WriteFixedString("AB", 4); },
       {2, 'A', 'B', 0, 0},
       [](auto& in) { EXPECT_EQ(in.ReadFixedString(4), "AB"); }},
      {"fixed string cut",
       [](auto& out) { out.WriteFixedString("ABCDEF", 3); },
       {3, 'A', 'B', 'C'},
       [](auto& in) { EXPECT_EQ(in.ReadFixedString(3), "ABC"); }},
      {"raw bytes",
       [](auto& out) {
         out.WriteBytes(Bytes{1, 2, 3});
       },
       {1, 2, 3},
       [](auto& in) {
         Bytes b(3);
         in.ReadBytes(b);
         EXPECT_EQ(b, (Bytes{1, 2, 3}));
       }},
      {"nil object",
       [](auto& out) { out.WriteObject(nullptr); },
       {0, 0},
       [](auto& in) { EXPECT_EQ(in.ReadObject(), nullptr); }},
  };
}

TEST(StreamPrimitives, RoundTripWithExactBytes) {
  for (const PrimitiveCase& c : PrimitiveCases()) {
    for (const std::size_t bufferSize : {1u, 3u, 1024u}) {
      SCOPED_TRACE(std::string(c.name) + ", buffer " + std::to_string(bufferSize));
      const Bytes bytes = streamtest::WrittenBytes(kNoTypes, c.write, bufferSize);
      EXPECT_EQ(bytes, c.bytes);
      auto in = streamtest::ReadingStream(kNoTypes, bytes, bufferSize);
      c.readAndCheck(*in);
      EXPECT_TRUE(in->Ok());
      EXPECT_EQ(in->Position(), bytes.size());
    }
  }
}

TEST(StreamPrimitives, SeekRereadsFromAnyPosition) {
  Bytes bytes;
  for (int i = 0; i < 100; ++i) bytes.push_back(static_cast<std::uint8_t>(i));
  auto in = streamtest::ReadingStream(kNoTypes, bytes, 8);
  in->Seek(50);
  EXPECT_EQ(in->ReadByte(), 50);
  in->Seek(3);
  EXPECT_EQ(in->ReadWord(), 0x0403);
  in->Seek(100);
  EXPECT_TRUE(in->Ok());
  in->Seek(101);
  EXPECT_EQ(in->Status(), StreamStatus::ReadError);
}

TEST(StreamPrimitives, ErrorTextsNameTheInfoValue) {
  const struct {
    StreamStatus status;
    int code;
    const char* text;
  } rows[] = {
      {StreamStatus::AccessError, -1, "Stream access error 7"},
      {StreamStatus::InitError, -2, "Cannot initialize stream, code 7"},
      {StreamStatus::ReadError, -3, "7 Read beyond end of stream"},
      {StreamStatus::WriteError, -4, "Write error 7; cannot expand stream"},
      {StreamStatus::GetError, -5, "Get of unregistered type 7"},
      {StreamStatus::PutError, -6, "Put of unregistered type 7"},
      {StreamStatus::Ok, 0, ""},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(static_cast<int>(row.status), row.code);
    EXPECT_EQ(ui::StreamErrorText(row.status, 7), row.text);
  }
}

TEST(StreamPrimitives, ClosedStreamKeepsItsBytesInTheMemorySink) {
  auto sink = std::make_unique<ui::MemoryByteSink>();
  ui::TOutStream out(kNoTypes, std::move(sink));
  out.WriteWord(0xBEEF);
  out.Close();
  ASSERT_NE(out.Sink(), nullptr);
  EXPECT_EQ(static_cast<const ui::MemoryByteSink*>(out.Sink())->Bytes(), (Bytes{0xEF, 0xBE}));
  out.WriteByte(1);
  EXPECT_EQ(out.Status(), StreamStatus::WriteError);
}

}  // namespace
