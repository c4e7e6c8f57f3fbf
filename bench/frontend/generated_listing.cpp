#include "generated_listing.h"

#include <array>
#include <cstdio>

namespace {

struct Instruction {
  const char* object;
  const char* source;
};

// One instruction of each operand kind the decoder knows, and a few without.
constexpr std::array<Instruction, 16> kInstructions = {{
    {"E508", "MOV     A,COUNT"},
    {"F530", "MOV     30H,A"},
    {"A4", "MUL     AB"},
    {"C0E0", "PUSH    ACC"},
    {"D0D0", "POP     PSW"},
    {"E3", "MOVX    A,@R1"},
    {"F0", "MOVX    @DPTR,A"},
    {"D20F", "SETB    FLAG"},
    {"8590A0", "MOV     P2,P1"},
    {"DFFE", "DJNZ    R7,LOOP"},
    {"93", "MOVC    A,@A+DPTR"},
    {"901234", "MOV     DPTR,#1234H"},
    {"B4120A", "CJNE    A,#12H,NEXT"},
    {"120100", "LCALL   DELAY"},
    {"80FE", "SJMP    $"},
    {"26", "ADD     A,@R0"},
}};

std::string Row(const char* location, const char* object, int number, const std::string& source) {
  char prefix[40];
  std::snprintf(prefix, sizeof prefix, "%-4s %-13s%6d     ", location, object, number);
  return prefix + source;
}

std::string Hex4(unsigned value) {
  char text[8];
  std::snprintf(text, sizeof text, "%04X", value & 0xFFFF);
  return text;
}

std::string MapLine(const std::string& value, const char* kind, const std::string& name) {
  std::string line = value;
  line.resize(15, ' ');
  line += kind;
  line.resize(30, ' ');
  return line + name;
}

void AddPageHead(std::vector<std::string>& lines, int page) {
  lines.push_back("\fMCS-51 MACRO ASSEMBLER    BIGMOD                                        PAGE " +
                  std::to_string(page));
  lines.push_back("");
  lines.push_back("LOC  OBJ            LINE     SOURCE");
  lines.push_back("");
}

std::vector<std::string> GenerateListing(int count) {
  std::vector<std::string> lines;
  AddPageHead(lines, 1);
  lines.push_back(Row("", "", 1, "        NAME    BIGMOD"));
  lines.push_back(Row("----", "", 2, "        RSEG    ?PR?BIGMOD"));
  unsigned location = 0;
  int page = 1;
  for (int number = 3; static_cast<int>(lines.size()) < count - 1; ++number) {
    if (lines.size() % 60 == 0) AddPageHead(lines, ++page);
    if (number % 500 == 0) {
      lines.push_back(Row("----", "", number,
                          number % 1000 == 0 ? "        CSEG    AT 4000H" : "        RSEG    ?PR?BIGMOD"));
      continue;
    }
    if (number % 7 == 0) {
      lines.push_back(Row("", "", number, "; a comment line between the instructions"));
      continue;
    }
    const Instruction& instruction = kInstructions[static_cast<std::size_t>(number) % kInstructions.size()];
    const std::string label = number % 5 == 0 ? "L" + std::to_string(number) + ":" : "";
    std::string source = label;
    source.resize(8, ' ');
    source += instruction.source;
    if (number % 3 == 0) source += "        ; what this step is for";
    lines.push_back(Row(Hex4(location).c_str(), instruction.object, number, source));
    location += static_cast<unsigned>(std::char_traits<char>::length(instruction.object) / 2);
  }
  lines.push_back("REGISTER BANK(S) USED: 0");
  return lines;
}

std::vector<std::string> GenerateMap(int symbols) {
  static constexpr std::array<const char*, 5> kModules = {"STARTUP", "IO", "BIGMOD", "MATH", "TABLES"};
  std::vector<std::string> lines = {"MCS-51 RELOCATOR AND LINKER V3.0", "", "SYMBOL TABLE FOR PROGRAM.ABS",
                                    ""};
  const int perModule = symbols / static_cast<int>(kModules.size());
  unsigned serial = 0;
  for (const char* name : kModules) {
    lines.push_back(MapLine("-------", "MODULE", name));
    lines.push_back(MapLine("C:" + Hex4(0x1000 * serial) + "H", "SEGMENT", std::string("?PR?") + name));
    for (int i = 0; i < perModule; ++i, ++serial) {
      static constexpr std::array<char, 5> kTypes = {'D', 'B', 'X', 'I', 'C'};
      const char type = kTypes[serial % kTypes.size()];
      std::string value = std::string(1, type) + ":" +
                          Hex4(serial * 7 % (type == 'X' || type == 'C' ? 0x10000 : 0x100)) + "H";
      if (type == 'B') value += "." + std::to_string(serial % 8);
      lines.push_back(MapLine(value, serial % 2 ? "PUBLIC" : "SYMBOL", "SYM_" + std::to_string(serial)));
    }
    lines.push_back(MapLine("-------", "ENDMOD", name));
  }
  return lines;
}

}  // namespace

GeneratedProgram GenerateProgram(int listingLines, int mapSymbols) {
  GeneratedProgram program;
  program.moduleName = "BIGMOD";
  program.listing = GenerateListing(listingLines);
  program.map = GenerateMap(mapSymbols);
  return program;
}
