// The protocol layer: framing, request envelopes, dispatch and the answers
// to what cannot be a request.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "dap/protocol/content_length_framing.h"
#include "dap/protocol/message_reader.h"
#include "dap/protocol/message_writer.h"
#include "dap/protocol/request.h"
#include "dap/protocol/request_dispatcher.h"

namespace dap {
namespace {

using nlohmann::json;

// The bodies (or "error: ...") the framer gives for a stream.
std::vector<std::string> Frames(ContentLengthFramer& framer, std::string_view bytes) {
  std::vector<std::string> frames;
  framer.Feed(bytes);
  // Next() gives nothing until a frame is complete, so the loop drains what these bytes finish.
  // The rest stays in the framer, which lets a caller pass one stream over several calls.
  while (const auto frame = framer.Next()) {
    if (const auto* body = std::get_if<std::string>(&*frame))
      frames.push_back(*body);
    else
      frames.push_back("error: " + std::get<FramingError>(*frame).message);
  }
  return frames;
}

TEST(ContentLengthFramingTest, CutsTheStreamIntoBodies) {
  struct Case {
    const char* name;
    std::string bytes;
    // Errors and bodies share one list in stream order, so a case can show that the framer picks
    // up again at the next header after a bad one.
    std::vector<std::string> frames;
  };
  const std::vector<Case> cases = {
      {"one", "Content-Length: 2\r\n\r\n{}", {"{}"}},
      {"two at once", "Content-Length: 1\r\n\r\naContent-Length: 1\r\n\r\nb", {"a", "b"}},
      {"field name in any case, other fields", "content-length:3\r\nX-Other: 1\r\n\r\nabc",
       {"abc"}},
      {"no length", "X-Other: 1\r\n\r\n{}", {"error: message header without Content-Length"}},
      {"bad length then a good message",
       "Content-Length: 1x\r\n\r\nContent-Length: 1\r\n\r\nz",
       {"error: bad Content-Length \"1x\"", "z"}},
      {"negative length", "Content-Length: -1\r\n\r\n", {"error: bad Content-Length \"-1\""}},
      {"huge length", "Content-Length: 99999999999\r\n\r\n",
       {"error: Content-Length 99999999999 is too large"}},
      {"body not yet whole", "Content-Length: 5\r\n\r\nab", {}},
  };
  for (const Case& c : cases) {
    // Each case gets its own framer, since bytes left by one case, such as the "ab" of a body of
    // 5, would otherwise run into the next.
    ContentLengthFramer framer;
    EXPECT_EQ(Frames(framer, c.bytes), c.frames) << c.name;
  }
}

TEST(ContentLengthFramingTest, ByteByByteGivesTheSameBodies) {
  const std::string stream = FrameMessage("{\"a\":1}") + FrameMessage("[]");
  ContentLengthFramer framer;
  std::vector<std::string> frames;
  for (const char c : stream) {
    // One byte a call cuts the stream at every place: inside the field name, between \r and \n,
    // inside a body. Most calls return an empty list, and a body appears with the byte that
    // completes it.
    const auto more = Frames(framer, std::string(1, c));
    frames.insert(frames.end(), more.begin(), more.end());
  }
  EXPECT_EQ(frames, (std::vector<std::string>{"{\"a\":1}", "[]"}));
  EXPECT_FALSE(framer.Unfinished());
}

TEST(ContentLengthFramingTest, SaysWhatAStreamCutShortLeft) {
  ContentLengthFramer body;
  // The frames are ignored because neither stream here completes one; what counts is the state
  // left in the framer.
  Frames(body, "Content-Length: 10\r\n\r\nabc");
  ASSERT_TRUE(body.Unfinished());
  EXPECT_EQ(body.Unfinished()->message, "message cut short: 3 of 10 bytes");

  ContentLengthFramer header;
  Frames(header, "Content-Len");
  ASSERT_TRUE(header.Unfinished());
  EXPECT_EQ(header.Unfinished()->message, "message header cut short");
}

TEST(ContentLengthFramingTest, AHeaderThatNeverEndsIsDropped) {
  ContentLengthFramer framer;
  // One byte over the limit with no line end must give a single error. The framer must also forget
  // those bytes, or they would become part of the header of the "ok" message below.
  const auto frames = Frames(framer, std::string(ContentLengthFramer::kMaxHeaderBytes + 1, 'x'));
  ASSERT_EQ(frames.size(), 1u);
  // rfind from position 0 can match only at the start, so this checks the prefix and leaves the
  // limit's number out of the test.
  EXPECT_EQ(frames[0].rfind("error: message header longer than", 0), 0u) << frames[0];
  EXPECT_EQ(Frames(framer, FrameMessage("ok")), std::vector<std::string>{"ok"});
}

TEST(RequestTest, ReadsTheEnvelopeOrSaysWhatIsWrong) {
  struct Case {
    const char* body;
    // A malformed message keeps its seq when that could be read, so the answer can name the
    // request. It is 0 when the text is not JSON, is not an object or has a seq of another type,
    // such as "9".
    std::int64_t seq;
    const char* problem;  // empty: a request
  };
  const Case cases[] = {
      {R"({"seq":3,"type":"request","command":"threads"})", 3, ""},
      {R"({"seq":4,"type":"request","command":"next","arguments":{"threadId":1}})", 4, ""},
      {R"({"seq":5,"type":"request","command":"x","arguments":null})", 5, ""},
      {R"({"seq":6,"type":"request","command":"x","arguments":[1]})", 6,
       "the request's \"arguments\" are not an object"},
      {R"({"seq":7,"type":"request"})", 7, "the request has no \"command\""},
      {R"({"seq":8,"type":"event","command":"x"})", 8,
       "the message is no request (\"type\" is not \"request\")"},
      {R"({"seq":"9","type":"request","command":"x"})", 0, "the request has no integer \"seq\""},
      {R"({"seq":1,)", 0, "the message is not JSON"},
      {R"([1,2])", 0, "the message is not a JSON object"},
  };
  for (const Case& c : cases) {
    const auto parsed = ParseRequest(c.body);
    if (*c.problem == 0) {
      // ASSERT leaves the test at once, because std::get below would throw on the other
      // alternative.
      ASSERT_TRUE(std::holds_alternative<Request>(parsed)) << c.body;
      EXPECT_EQ(std::get<Request>(parsed).seq, c.seq) << c.body;
      // Absent and null arguments both come out as an object, so a handler need not test for them
      // first.
      EXPECT_TRUE(std::get<Request>(parsed).arguments.is_object()) << c.body;
    } else {
      ASSERT_TRUE(std::holds_alternative<MalformedMessage>(parsed)) << c.body;
      EXPECT_EQ(std::get<MalformedMessage>(parsed).seq, c.seq) << c.body;
      EXPECT_EQ(std::get<MalformedMessage>(parsed).message, c.problem) << c.body;
    }
  }
}

// A reader over a dispatcher with one handler, collecting what it sends.
class MessageReaderTest : public ::testing::Test {
 protected:
  MessageReaderTest() {
    dispatcher_.On("echo", [this](const Request& request) {
      writer_.Respond(request, request.arguments);
    });
    // The text of a thrown RequestError comes back in a failed response, both as its message and
    // as the error's format.
    dispatcher_.On("fail", [](const Request&) -> void { throw RequestError("it failed"); });
  }

  // Reads all the output from its start with a new framer, so each call returns every message sent
  // so far. A framing error or a body that is not JSON throws and fails the test.
  std::vector<json> Sent() const {
    std::vector<json> messages;
    ContentLengthFramer framer;
    framer.Feed(sent_);
    while (const auto frame = framer.Next()) messages.push_back(json::parse(std::get<std::string>(*frame)));
    return messages;
  }

  // The order of these members matters: the writer appends to sent_, the dispatcher is built from
  // the writer, and the reader from both. GoogleTest makes a new fixture for each test, so the
  // output starts empty and the numbering at 1.
  std::string sent_;
  MessageWriter writer_{[this](std::string_view frame) { sent_ += frame; }};
  RequestDispatcher dispatcher_{writer_};
  MessageReader reader_{dispatcher_, writer_};
};

TEST_F(MessageReaderTest, AnswersEachRequestInTurnNumberingWhatItSends) {
  reader_.Feed(FrameMessage(R"({"seq":1,"type":"request","command":"echo","arguments":{"x":2}})"));
  reader_.Feed(FrameMessage(R"({"seq":2,"type":"request","command":"fail"})"));
  reader_.Feed(FrameMessage(R"({"seq":3,"type":"request","command":"nothing"})"));
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0]["seq"], 1);
  EXPECT_EQ(sent[0]["request_seq"], 1);
  EXPECT_EQ(sent[0]["success"], true);
  EXPECT_EQ(sent[0]["body"]["x"], 2);
  EXPECT_EQ(sent[1]["success"], false);
  EXPECT_EQ(sent[1]["message"], "it failed");
  EXPECT_EQ(sent[1]["body"]["error"]["format"], "it failed");
  // The writer numbers failed responses too, so the third message is 3; request_seq is the
  // client's own number.
  EXPECT_EQ(sent[2]["seq"], 3);
  EXPECT_EQ(sent[2]["command"], "nothing");
  EXPECT_EQ(sent[2]["message"], "unknown request \"nothing\"");
}

TEST_F(MessageReaderTest, AnswersWhatIsNoRequestAndGoesOn) {
  // Without a seq there is no request to answer, so this becomes an output event, while the next
  // message has seq 4 and gets a failed response.
  reader_.Feed(FrameMessage("not json"));
  reader_.Feed(FrameMessage(R"({"seq":4,"type":"request"})"));
  reader_.Feed("Content-Length: x\r\n\r\n");
  reader_.Feed(FrameMessage(R"({"seq":5,"type":"request","command":"echo"})"));
  reader_.Feed("Content-Length: 50\r\n\r\n{\"seq\":6");
  // Only the end of the input shows that the last body will not be completed: 8 of its 50 bytes
  // have come, and Feed alone would go on waiting.
  reader_.End();
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 5u);
  EXPECT_EQ(sent[0]["event"], "output");
  EXPECT_EQ(sent[0]["body"]["output"], "malformed message: the message is not JSON\n");
  EXPECT_EQ(sent[1]["request_seq"], 4);
  EXPECT_EQ(sent[1]["message"], "the request has no \"command\"");
  EXPECT_EQ(sent[2]["body"]["output"], "bad Content-Length \"x\"\n");
  EXPECT_EQ(sent[3]["request_seq"], 5);
  EXPECT_EQ(sent[3]["success"], true);
  EXPECT_EQ(sent[4]["body"]["category"], "stderr");
  EXPECT_EQ(sent[4]["body"]["output"], "message cut short: 8 of 50 bytes\n");
}

TEST(MessageWriterTest, TextThatIsNoUtf8StillMakesAMessage) {
  std::string sent;
  MessageWriter writer([&sent](std::string_view frame) { sent = frame; });
  // 0xFF cannot occur in UTF-8, and nlohmann::json by default throws when it dumps such text. The
  // writer must put U+FFFD, the bytes EF BF BD, in its place. The A is written \x41 because a
  // plain A would be read as one more digit of the hex escape.
  writer.Output("stdout", "\xff\x41");
  ContentLengthFramer framer;
  framer.Feed(sent);
  const auto frame = framer.Next();
  ASSERT_TRUE(frame);
  EXPECT_EQ(json::parse(std::get<std::string>(*frame))["body"]["output"], "\xEF\xBF\xBD" "A");
}

}  // namespace
}  // namespace dap
