/*
 * Takes a session from its command line to a reset simulator. The steps depend on their order: the
 * derived file names are used by the link check and the loaders, and the listing is read into the
 * tables before the later analysis works on them. LoadProgram resets the address flags, so the
 * statement flags can be set only after it. The power-on statement made by MarkStatements then
 * serves as the first current statement and as both points.
 */
#include "textdbg/startup.h"

#include <algorithm>
#include <string>

#include "textdbg/comment_blanker.h"
#include "textdbg/directory_builder.h"
#include "textdbg/hex_loader.h"
#include "textdbg/module_link_check.h"
#include "textdbg/occurrence_finder.h"
#include "textdbg/plm_listing_reader.h"
#include "textdbg/statement_table_builder.h"
#include "textdbg/variable_recogniser.h"

namespace textdbg {
namespace {

// 7 becomes two blanks and the digit; a number of three or more digits stays as it is.
std::string RightAligned3(std::size_t number) {
  std::string text = std::to_string(number);
  if (text.size() < 3) text.insert(0, 3 - text.size(), ' ');
  return text;
}

void AnalyseModule(TarvikSession& session) {
  ModuleTables& tables = session.tables;
  TarvikScreen& screen = session.screen;
  screen.ShowMessage("The Tarvik is mapping out ..");
  ReadListingFile(session.fileNames.listingPath, tables);
  BlankCommentsAndStrings(tables);
  screen.ShowProgress(
      6,
      "Listing + XREF =" + RightAligned3(static_cast<std::size_t>(tables.ListingEnd)) + " lines.");
  BuildStatementTableFromFile(session.fileNames.map, tables);
  RemoveSourcePrefix(tables);
  ShiftStatementColumns(tables);
  screen.ShowProgress(8, "Directory creating: O\"Key.");
  RecogniseVariables(tables);
  screen.ShowProgress(10, "Variables recognized =" + RightAligned3(tables.Variables.size()));
  FindOccurrences(tables);
  CreateDirectory(session.fileNames.listingPath, tables);
}

void LoadProgram(TarvikSession& session) {
  session.screen.ShowProgress(12, "Mapping out: O\"Key.");
  session.screen.ShowProgress(14, "The loading of HEX file..");
  TarvikSimulator& simulator = session.simulator;
  // Code bytes and flags are filled before loading, so an address the HEX file does not cover
  // keeps 0xFF and afUnloaded.
  std::fill(simulator.core.memory.code.begin(), simulator.core.memory.code.end(), 0xFF);
  std::fill(simulator.AddressFlags.begin(), simulator.AddressFlags.end(), afUnloaded);
  LoadHexFile(session.fileNames.hex, simulator.core.memory.code, simulator.AddressFlags);
}

void MarkStatements(TarvikSession& session) {
  StatementList& statements = session.tables.Statements;
  // Thinning comes first, so that flags are set for the statements left in the list.
  ThinStatementList(statements);
  for (const TStatement& statement : statements) session.simulator.SetFlag(statement, afStatement);
  // Added after the loop, so this entry gets no statement flag. powerOn points into the list, so
  // the entry must not be removed while the session uses it.
  statements.push_front(PowerOnStatement());
  session.powerOn = &statements.front();
}

}  // namespace

void StartUp(TarvikSession& session) {
  session.fileNames = DeriveFileNames(session.commandLine);
  CheckModuleLinked(session.fileNames.map, session.fileNames.listing);
  AnalyseModule(session);
  LoadProgram(session);
  MarkStatements(session);
  session.currentStatement = session.powerOn;
  // Set before the reset, which receives these points.
  session.points = {session.powerOn, session.powerOn};
  session.simulator.PowerOnReset(session.points, *session.powerOn);
}

}  // namespace textdbg
