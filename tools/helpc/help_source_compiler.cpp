// helpc: the help compiler. It reads a help source, a UTF-8 text, and
// writes a help file (ui/help/help_file_format.h) in code page 866.
//
// Help source format, line by line:
//
//   ; any text            A comment: a line that begins with ';' is skipped.
//   .topic CONTEXTS TITLE Starts a topic. CONTEXTS is one help context or a
//                         list separated by commas (no blanks), each a
//                         decimal number 0-65535 or a range FROM-TO; every
//                         context in it shows this topic. TITLE is the rest
//                         of the line and may be empty. A context may have
//                         only one topic.
//   .width N              Paragraphs after it are filled to N columns
//                         (20-255; 60 until the first .width).
//   text                  Lines of text that follow one another form a
//                         paragraph, filled into lines of at most the width.
//                         Words are broken only at blanks; a word longer than
//                         the width gets a line of its own.
//    text                 A line that begins with a blank is kept as it
//                         stands, unfilled (tables, key lists); it ends the
//                         paragraph before it.
//   (empty line)          Ends a paragraph and stays an empty line. Empty
//                         lines at a topic's end are dropped.
//   ..text                A text line that begins with one '.'.
//
// Within text, {shown text:CONTEXT} is a cross-reference: the shown text is
// marked, and choosing it opens the topic of help context CONTEXT (the last
// colon separates the two). A cross-reference is never broken across lines.
// "{{" stands for a literal '{'. Every referenced context must have a topic.
//
// Characters that code page 866 lacks, text before the first .topic, bad
// numbers and unknown directives are errors, reported with their line
// numbers; no file is written then. A byte order mark at the start is
// ignored; lines may end in LF or CR LF.
#include "tools/helpc/help_source_compiler.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <set>

#include "platform/cp866.h"
#include "platform/utf8.h"
#include "ui/help/help_file_format.h"
#include "ui/streams/stream_limits.h"

namespace helpc {

namespace {

constexpr int kDefaultWidth = 60;
constexpr int kMinWidth = 20;
constexpr int kMaxWidth = static_cast<int>(ui::kMaxStringLength);
// A range in .topic may not name more contexts than this, so that a typo
// like 1-60000 is caught.
constexpr int kMaxContextsPerTopic = 256;

// A piece of filled text: plain bytes or one cross-reference.
struct Piece {
  std::string text;
  std::optional<std::uint16_t> target;
};
// Pieces kept together on one line: a word of a paragraph, or a whole
// verbatim line.
using Word = std::vector<Piece>;

std::size_t WordLength(const Word& word) {
  std::size_t length = 0;
  for (const Piece& piece : word) length += piece.text.size();
  return length;
}

std::optional<int> ParseNumber(std::string_view text, int low, int high) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) {
    return std::nullopt;
  }
  return value;
}

class Compiler {
 public:
  CompileResult Run(std::string_view source);

 private:
  void HandleLine(std::string_view line);
  void StartTopic(std::string_view arguments);
  void SetWidth(std::string_view argument);
  void AddParagraphLine(const std::string& cp866);
  void AddVerbatimLine(const std::string& cp866);
  void FlushParagraph();
  void FinishTopic();
  std::optional<std::vector<std::uint16_t>> ParseContexts(std::string_view list);
  // A text line as plain pieces (blanks kept) and cross-references.
  std::optional<Word> ParsePieces(const std::string& cp866);
  std::optional<std::string> ToCp866(std::string_view utf8);
  void EmitLine(const std::vector<Word>& words);
  void Fail(std::string message) { result_.errors.push_back({lineNumber_, std::move(message)}); }

  CompileResult result_;
  int lineNumber_ = 0;
  int width_ = kDefaultWidth;
  bool inTopic_ = false;
  std::vector<std::uint16_t> contexts_;
  int topicLine_ = 0;
  ui::THelpTopic topic_;
  std::vector<Word> paragraph_;
  std::set<std::uint16_t> topicContexts_;
  std::vector<std::pair<int, std::uint16_t>> references_;  // source line, target
};

CompileResult Compiler::Run(std::string_view source) {
  if (source.starts_with("\xEF\xBB\xBF")) source.remove_prefix(3);
  while (!source.empty()) {
    const std::size_t end = source.find('\n');
    std::string_view line = source.substr(0, end);
    source = end == std::string_view::npos ? std::string_view() : source.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ++lineNumber_;
    HandleLine(line);
  }
  FinishTopic();
  for (const auto& [line, target] : references_) {
    if (!topicContexts_.contains(target)) {
      result_.errors.push_back(
          {line, "reference to help context " + std::to_string(target) + ", which has no topic"});
    }
  }
  return std::move(result_);
}

void Compiler::HandleLine(std::string_view line) {
  if (line.starts_with(';')) return;
  if (line.starts_with("..")) {
    line.remove_prefix(1);
  } else if (line.starts_with('.')) {
    const std::size_t blank = line.find(' ');
    const std::string_view directive = line.substr(0, blank);
    const std::string_view rest =
        blank == std::string_view::npos ? std::string_view() : line.substr(blank + 1);
    if (directive == ".topic") {
      StartTopic(rest);
    } else if (directive == ".width") {
      SetWidth(rest);
    } else {
      Fail("unknown directive " + std::string(directive));
    }
    return;
  }
  const std::optional<std::string> text = ToCp866(line);
  if (!text) return;
  if (!inTopic_) {
    if (text->find_first_not_of(' ') != std::string::npos) Fail("text before the first .topic");
    return;
  }
  if (text->empty()) {
    FlushParagraph();
    topic_.lines.emplace_back();
  } else if (text->front() == ' ') {
    AddVerbatimLine(*text);
  } else {
    AddParagraphLine(*text);
  }
}

void Compiler::StartTopic(std::string_view arguments) {
  FinishTopic();
  const std::size_t blank = arguments.find(' ');
  const std::optional<std::vector<std::uint16_t>> contexts =
      ParseContexts(arguments.substr(0, blank));
  const std::string_view title =
      blank == std::string_view::npos ? std::string_view() : arguments.substr(blank + 1);
  const std::optional<std::string> cp866Title = ToCp866(title);
  inTopic_ = true;
  topicLine_ = lineNumber_;
  topic_ = ui::THelpTopic();
  topic_.title = cp866Title.value_or("");
  contexts_.clear();
  if (!contexts) return;
  for (const std::uint16_t context : *contexts) {
    if (!topicContexts_.insert(context).second) {
      Fail("help context " + std::to_string(context) + " already has a topic");
    } else {
      contexts_.push_back(context);
    }
  }
}

std::optional<std::vector<std::uint16_t>> Compiler::ParseContexts(std::string_view list) {
  std::vector<std::uint16_t> contexts;
  while (true) {
    const std::size_t comma = list.find(',');
    const std::string_view item = list.substr(0, comma);
    const std::size_t dash = item.find('-');
    const std::optional<int> from = ParseNumber(item.substr(0, dash), 0, 0xFFFF);
    const std::optional<int> to =
        dash == std::string_view::npos ? from : ParseNumber(item.substr(dash + 1), 0, 0xFFFF);
    if (!from || !to || *to < *from || *to - *from >= kMaxContextsPerTopic) {
      Fail("bad help context \"" + std::string(item) + "\" in .topic");
      return std::nullopt;
    }
    for (int context = *from; context <= *to; ++context) {
      contexts.push_back(static_cast<std::uint16_t>(context));
    }
    if (contexts.size() > static_cast<std::size_t>(kMaxContextsPerTopic)) {
      Fail("too many help contexts in one .topic");
      return std::nullopt;
    }
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  return contexts;
}

void Compiler::SetWidth(std::string_view argument) {
  const std::optional<int> width = ParseNumber(argument, kMinWidth, kMaxWidth);
  if (!width) {
    Fail(".width needs a number from " + std::to_string(kMinWidth) + " to " +
         std::to_string(kMaxWidth));
    return;
  }
  FlushParagraph();
  width_ = *width;
}

std::optional<std::string> Compiler::ToCp866(std::string_view utf8) {
  std::string out;
  while (!utf8.empty()) {
    const platform::utf8::DecodeResult decoded = platform::utf8::DecodeFirst(utf8);
    if (decoded.status != platform::utf8::DecodeStatus::Complete) {
      Fail("malformed UTF-8");
      return std::nullopt;
    }
    const char32_t ch = decoded.decoded.ch;
    if (ch < 0x20) {
      Fail("control character (such as a tab) in the text; use blanks");
      return std::nullopt;
    }
    const std::optional<std::uint8_t> byte = platform::UnicodeToCp866(ch);
    if (!byte) {
      char code[16];
      std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(ch));
      Fail(std::string("character ") + code + " has no code page 866 form");
      return std::nullopt;
    }
    out.push_back(static_cast<char>(*byte));
    utf8.remove_prefix(decoded.decoded.length);
  }
  return out;
}

std::optional<Word> Compiler::ParsePieces(const std::string& text) {
  Word pieces;
  auto plain = [&pieces](char ch) {
    if (pieces.empty() || pieces.back().target) pieces.push_back({});
    pieces.back().text.push_back(ch);
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '{') {
      plain(text[i]);
    } else if (i + 1 < text.size() && text[i + 1] == '{') {
      plain('{');
      ++i;
    } else {
      const std::size_t close = text.find('}', i);
      if (close == std::string::npos) {
        Fail("cross-reference without its closing '}'");
        return std::nullopt;
      }
      const std::string_view inside = std::string_view(text).substr(i + 1, close - i - 1);
      const std::size_t colon = inside.rfind(':');
      const std::optional<int> target = colon == std::string_view::npos
                                            ? std::nullopt
                                            : ParseNumber(inside.substr(colon + 1), 0, 0xFFFF);
      if (!target || colon == 0) {
        Fail("cross-reference needs the form {text:context}");
        return std::nullopt;
      }
      pieces.push_back({std::string(inside.substr(0, colon)), static_cast<std::uint16_t>(*target)});
      references_.emplace_back(lineNumber_, static_cast<std::uint16_t>(*target));
      i = close;
    }
  }
  return pieces;
}

void Compiler::AddParagraphLine(const std::string& cp866) {
  const std::optional<Word> pieces = ParsePieces(cp866);
  if (!pieces) return;
  Word word;
  auto endWord = [this, &word] {
    if (!word.empty()) paragraph_.push_back(std::move(word));
    word.clear();
  };
  for (const Piece& piece : *pieces) {
    if (piece.target) {
      word.push_back(piece);
      continue;
    }
    for (const char ch : piece.text) {
      if (ch == ' ') {
        endWord();
      } else {
        if (word.empty() || word.back().target) word.push_back({});
        word.back().text.push_back(ch);
      }
    }
  }
  endWord();
}

void Compiler::AddVerbatimLine(const std::string& cp866) {
  FlushParagraph();
  const std::optional<Word> pieces = ParsePieces(cp866);
  if (!pieces) return;
  if (WordLength(*pieces) > ui::kMaxStringLength) {
    Fail("line longer than " + std::to_string(ui::kMaxStringLength) + " characters");
    return;
  }
  EmitLine({*pieces});
}

void Compiler::FlushParagraph() {
  std::vector<Word> line;
  std::size_t length = 0;
  for (Word& word : paragraph_) {
    const std::size_t wordLength = WordLength(word);
    if (!line.empty() && length + 1 + wordLength > static_cast<std::size_t>(width_)) {
      EmitLine(line);
      line.clear();
      length = 0;
    }
    if (wordLength > ui::kMaxStringLength) {
      Fail("word longer than " + std::to_string(ui::kMaxStringLength) + " characters");
      continue;
    }
    length += (line.empty() ? 0 : 1) + wordLength;
    line.push_back(std::move(word));
  }
  if (!line.empty()) EmitLine(line);
  paragraph_.clear();
}

void Compiler::EmitLine(const std::vector<Word>& words) {
  std::string text;
  const int lineIndex = static_cast<int>(topic_.lines.size());
  for (const Word& word : words) {
    if (!text.empty()) text.push_back(' ');
    for (const Piece& piece : word) {
      if (piece.target && !piece.text.empty()) {
        topic_.crossReferences.push_back({lineIndex, static_cast<int>(text.size()),
                                          static_cast<int>(piece.text.size()), *piece.target});
      }
      text += piece.text;
    }
  }
  topic_.lines.push_back(std::move(text));
}

void Compiler::FinishTopic() {
  if (!inTopic_) return;
  FlushParagraph();
  while (!topic_.lines.empty() && topic_.lines.back().empty()) topic_.lines.pop_back();
  if (topic_.lines.size() > static_cast<std::size_t>(ui::kMaxHelpTopicLines) ||
      topic_.crossReferences.size() > static_cast<std::size_t>(ui::kMaxHelpCrossReferences)) {
    result_.errors.push_back({topicLine_, "topic too long"});
  } else if (!contexts_.empty()) {
    result_.file.AddTopic(contexts_, std::move(topic_));
  }
  inTopic_ = false;
}

}  // namespace

CompileResult CompileHelpSource(std::string_view utf8Source) { return Compiler().Run(utf8Source); }

}  // namespace helpc
