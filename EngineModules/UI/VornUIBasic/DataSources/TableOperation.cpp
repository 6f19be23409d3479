/*
 * Supplies the copy that every operation's Clone builds on, which takes the condition, column
 * name, display column index and select range, and the reading of the attributes all operations
 * share.
 */
#include "UI/VornUIBasic/DataSources/TableOperation.h"

#include "Core/Xml/XMLTypedAccess.h"

TableOperation::TableOperation(const TableOperation& source)
    : VornConditionalStatement(source), m_columnName(source.m_columnName), m_columnIndex(source.m_columnIndex),
      m_selectRange(source.m_selectRange)
{}

void TableOperation::ReadCommonAttributes(const XMLNode& element)
{
    VornConditionalStatement::PopulateFromXML(element);
    GetXMLAttributeAsString("Column", m_columnName, element, "");
    m_selectRange = GetXMLAttributeAsIntVector2("SelectRange", element, IntVector2(0, -1));
}
