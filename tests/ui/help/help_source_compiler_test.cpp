#include "tools/helpc/help_source_compiler.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/ui/streams/stream_test_support.h"
#include "ui/help/help_file.h"

namespace {

using streamtest::Bytes;
using ui::THelpCrossReference;
using ui::THelpTopic;

const ui::TStreamRegistry kNoTypes;

// Compiles a source that must be sound and reads the file back.
std::unique_ptr<ui::THelpFile> Compile(const std::string& source) {
  const helpc::CompileResult result = helpc::CompileHelpSource(source);
  for (const auto& error : result.errors) ADD_FAILURE() << error.line << ": " << error.message;
  const Bytes bytes =
      streamtest::WrittenBytes(kNoTypes, [&](ui::TOutStream& out) { result.file.Write(out); });
  return std::make_unique<ui::THelpFile>(streamtest::ReadingStream(kNoTypes, bytes));
}

TEST(HelpSourceCompiler, ParagraphsAreFilledAndVerbatimLinesKept) {
  const auto file = Compile(
      "; the listing window\n"
      ".width 20\n"
      ".topic 9 Listing window\n"
      "one two three four five six\n"
      "seven\n"
      "\n"
      "  F2   Start\n"
      "averyveryverylongwordofmorethantwenty x\n"
      "\n"
      "\n");
  const THelpTopic topic = file->GetTopic(9);
  EXPECT_EQ(topic.title, "Listing window");
  EXPECT_EQ(topic.lines,
            (std::vector<std::string>{"one two three four", "five six seven", "", "  F2   Start",
                                      "averyveryverylongwordofmorethantwenty", "x"}));
}

TEST(HelpSourceCompiler, CrossReferencesAreMarkedWhereTheyLand) {
  const auto file = Compile(
      ".width 20\n"
      ".topic 9\n"
      "See {the CPU window:48}, or {{ {Edit line:10}.\n"
      " {Key:10}: verbatim\n"
      ".topic 10,48 Target\n"
      "Text with a colon {a:b:9}\n");
  const THelpTopic topic = file->GetTopic(9);
  EXPECT_EQ(topic.lines,
            (std::vector<std::string>{"See the CPU window,", "or { Edit line.", " Key: verbatim"}));
  EXPECT_EQ(topic.crossReferences,
            (std::vector<THelpCrossReference>{{0, 4, 14, 48}, {1, 5, 9, 10}, {2, 1, 3, 10}}));
  EXPECT_EQ(file->GetTopic(10).lines, (std::vector<std::string>{"Text with a colon", "a:b"}));
  EXPECT_EQ(file->GetTopic(48), file->GetTopic(10));
}

TEST(HelpSourceCompiler, RangesAndCyrillicInCodePage866) {
  const auto file = Compile(".topic 11-13,20 Меню\nПомощь: F1\n");
  EXPECT_EQ(file->Contexts(), (std::vector<std::uint16_t>{11, 12, 13, 20}));
  const THelpTopic topic = file->GetTopic(12);
  EXPECT_EQ(topic.title, "\x8C\xA5\xAD\xEE");
  EXPECT_EQ(topic.lines, (std::vector<std::string>{"\x8F\xAE\xAC\xAE\xE9\xEC: F1"}));
}

TEST(HelpSourceCompiler, ByteOrderMarkCrLfAndLeadingDots) {
  const auto file = Compile("\xEF\xBB\xBF.topic 9\r\n..and so on\r\n;..not shown\r\n");
  EXPECT_EQ(file->GetTopic(9).lines, (std::vector<std::string>{".and so on"}));
}

TEST(HelpSourceCompiler, MistakesAreReportedWithTheirLines) {
  const struct {
    const char* source;
    int line;
    const char* message;
  } rows[] = {
      {"text first\n.topic 1\n", 1, "text before the first .topic"},
      {".topic 1\n.topic 1\n", 2, "already has a topic"},
      {".topic x1 T\n", 1, "bad help context"},
      {".topic 5-3\n", 1, "bad help context"},
      {".topic 1-60000\n", 1, "bad help context"},
      {".topic 70000\n", 1, "bad help context"},
      {".topic 1\n.width 5\n", 2, ".width needs a number"},
      {".topic 1\n.include x\n", 2, "unknown directive"},
      {".topic 1\nsee {here:2}\n", 2, "which has no topic"},
      {".topic 1\nsee {here:1\n", 2, "closing '}'"},
      {".topic 1\nsee {here}\n", 2, "{text:context}"},
      {".topic 1\n\xE2\x82\xAC sign\n", 2, "U+20AC has no code page 866 form"},
      {".topic 1\nbad \xC3\n", 2, "malformed UTF-8"},
      {".topic 1\ntab\there\n", 2, "control character"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.source);
    const helpc::CompileResult result = helpc::CompileHelpSource(row.source);
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_EQ(result.errors[0].line, row.line);
    EXPECT_NE(result.errors[0].message.find(row.message), std::string::npos)
        << result.errors[0].message;
  }
}

// The build compiles sample_help.txt with add_help_file.
TEST(HelpSourceCompiler, BuildRunsTheCompiler) {
  const auto file = ui::THelpFile::Open(SAMPLE_HELP_FILE);
  ASSERT_TRUE(file->Ok()) << ui::StreamErrorText(file->Status(), file->ErrorInfo());
  EXPECT_EQ(file->GetTopic(9).title, "Sample");
  EXPECT_EQ(file->GetTopic(10).crossReferences.size(), 1u);
}

}  // namespace
