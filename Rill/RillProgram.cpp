/*
 * Builds a program from its Rill root element. It makes a fresh execution context and reads the
 * name, then loads structure definitions and variables into the shared variable systems. Random
 * tables and procedures go into the context. Run looks up "main" and calls it with the argument
 * text.
 */
#include "Rill/RillProgram.h"

#include "Core/Files/VornPath.h"
#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Variables/VornStructureVariables.h"
#include "Core/Variables/VornVariables.h"
#include "Core/Xml/XMLNode.h"
#include "Core/Xml/XMLTypedAccess.h"

namespace rill {

namespace {
constexpr const char* MAIN_PROCEDURE_NAME = "main";
constexpr const char* STRUCTURES_ELEMENT = "Structures";
constexpr const char* VARIABLES_ELEMENT = "Variables";
constexpr const char* RANDOM_TABLE_ELEMENT = "RandomTable";
constexpr const char* PROCEDURE_ELEMENT = "Procedure";
} // namespace

void RillProgram::PopulateFromXML(const XMLNode& root, const VornPath& file)
{
    // Each populate replaces the context, dropping the tables and procedures read before.
    m_executionContext = std::make_unique<ExecutionContext>();
    GetXMLAttributeAsString("name", m_name, root, m_name);
    // Structures are loaded before Variables, whatever their order in the file.
    XMLNode structures = root.GetChildNodeByName(STRUCTURES_ELEMENT);
    if (!structures.IsEmpty()) {
        LoadStructureDefinitions(structures);
    }
    XMLNode variables = root.GetChildNodeByName(VARIABLES_ELEMENT);
    if (!variables.IsEmpty()) {
        std::vector<std::string> names;
        // The names of the created variables are collected and then discarded.
        VornVariable::CreateVariablesFromXMLNode(variables, names, file.GetFilePath());
    }
    ReadRandomTables(root, file);
    ReadProcedures(root, file);
}

void RillProgram::ReadRandomTables(const XMLNode& root, const VornPath& file)
{
    // The position cursor steps through each RandomTable child in turn.
    int position = 0;
    for (XMLNode element = root.GetChildNodeByName(RANDOM_TABLE_ELEMENT, &position); !element.IsEmpty();
         element = root.GetChildNodeByName(RANDOM_TABLE_ELEMENT, &position)) {
        auto table = std::make_unique<ResultTable>();
        table->PopulateFromXML(element, file);
        // A table whose name is already taken is dropped after a red line, and loading goes on.
        m_executionContext->AddTable(std::move(table));
    }
}

void RillProgram::ReadProcedures(const XMLNode& root, const VornPath& file)
{
    int position = 0;
    for (XMLNode element = root.GetChildNodeByName(PROCEDURE_ELEMENT, &position); !element.IsEmpty();
         element = root.GetChildNodeByName(PROCEDURE_ELEMENT, &position)) {
        auto procedure = std::make_unique<Procedure>();
        procedure->PopulateFromXML(element, file);
        m_executionContext->AddProcedure(std::move(procedure));
    }
}

bool RillProgram::Run(const std::string& argumentText)
{
    // FindProcedure lower-cases the name, so a procedure called "Main" is found too.
    Procedure* main = m_executionContext->FindProcedure(MAIN_PROCEDURE_NAME);
    if (!main) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED, "Unable to run program %s--No procedure called main!",
                             m_name.c_str());
        return false;
    }
    // Call's false result, from refusing a call nested too deep, is ignored: Run still reports
    // success.
    main->Call(argumentText, *m_executionContext);
    return true;
}

} // namespace rill
