#pragma once
// What the widget-toolkit tests share: XML from a text, UI data files of tests/data/UI, a data source of the
// test's own, registered by name while it lives, whose reads answer what the test sets, and an object
// interface that answers every question plainly.
#include "Core/Files/VornPath.h"
#include "Core/Xml/ParsingSupport.h"
#include "Core/Xml/XMLNode.h"
#include "UI/VornUIBasic/Context/UIContext.h"
#include "UI/VornUIBasic/DataSources/DataSource.h"
#include "UI/VornUIBasic/Properties/VornUIBasicObjectInterface.h"
#include "support/XMLText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

// The colour prefixes of captured console lines.
constexpr const char* LINE_PLAIN = "default|";
constexpr const char* LINE_RED = "255,0,0,255|";
constexpr const char* LINE_GREEN = "0,255,0,255|";
constexpr const char* LINE_WHITE = "255,255,255,255|";
constexpr const char* LINE_GOLD = "255,180,0,255|";

inline VornPath UIDataFile(const std::string& name)
{
    return VornPath(PATH_KIND_DATA, "UI/" + name);
}

inline XMLNode LoadUIDataFile(const std::string& name)
{
    XMLNode root;
    return LoadXMLDataFile(root, UIDataFile(name), "", XML_INCLUDE_TAG);
}

// Each read answers the value the test gave for its type, or false when it gave none; the data source's
// expression is left for the test to inspect.
class TestDataSource : public DataSource
{
public:
    bool GetValue(std::string& value, const VornExpression& context) override { return Read(text, value, context); }
    bool GetValue(float& value, const VornExpression& context) override { return Read(real, value, context); }
    bool GetValue(int& value, const VornExpression& context) override { return Read(integer, value, context); }
    bool GetValue(bool& value, const VornExpression& context) override { return Read(truth, value, context); }
    bool GetValue(TableHeader*& value, const VornExpression& context) override
    {
        return Read(tableHeader, value, context);
    }
    bool GetValue(DataSource*& value, const VornExpression& context) override
    {
        return Read(dataSource, value, context);
    }

    std::optional<std::string> text;
    std::optional<float> real;
    std::optional<int> integer;
    std::optional<bool> truth;
    std::optional<TableHeader*> tableHeader;
    std::optional<DataSource*> dataSource;
    int readCount = 0;
    const VornExpression* lastContext = nullptr;

private:
    template <typename T> bool Read(const std::optional<T>& given, T& value, const VornExpression& context)
    {
        ++readCount;
        lastContext = &context;
        if (!given) {
            return false;
        }
        value = *given;
        return true;
    }
};

// Registers the data source under the name while it lives.
class RegisteredDataSource
{
public:
    explicit RegisteredDataSource(const std::string& name) : m_name(name)
    {
        GetDataSourceRegistry()[HashedCaseInsensitiveString(name)] = &source;
    }
    ~RegisteredDataSource() { GetDataSourceRegistry().erase(HashedCaseInsensitiveString(m_name)); }
    RegisteredDataSource(const RegisteredDataSource&) = delete;
    RegisteredDataSource& operator=(const RegisteredDataSource&) = delete;

    TestDataSource source;

private:
    std::string m_name;
};

// An application object that is enabled, a root and never filtered out.
class TestObjectInterface : public VornUIBasicObjectInterface
{
public:
    bool IsDisabled() const override { return false; }
    bool IsParentOf(const VornUIBasicObjectInterface&) const override { return false; }
    bool IsParentAvailable() const override { return true; }
    int GetDepth() const override { return 0; }
    bool IsFilteredOut(const std::string&) const override { return false; }
};
