#pragma once
// What the animation tests share: elements parsed from text, a client that records what an animatable
// asks of it and pushes into it, splines made from text, and a fixture that leaves the registries of
// global animatables, property animations and splines empty, whatever a test loaded.
#include "Core/Xml/XMLNode.h"
#include "Motion/Animation/AnimatableBase.h"
#include "Motion/Animation/AnimatableClientInterface.h"
#include "Motion/Animation/PropertyAnimationDefinition.h"
#include "Motion/Animation/PropertyAnimationSystem.h"
#include "Motion/Animation/SplineDefinition.h"

#include "support/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

// A spline of one section from (0, 0) to (1, 0).
constexpr const char* ARC_SPLINE = "<SplineDefinition name=\"Arc\"><CurveSections>"
                                   "<HermiteCurve startPos=\"0,0\" endPos=\"1,0\"/></CurveSections></SplineDefinition>";

// A parsed document, freed when the test is done with it.
class ParsedXml
{
public:
    explicit ParsedXml(const std::string& text)
    {
        XMLResults results;
        m_root = XMLNode::ParseString(text.c_str(), &results);
        EXPECT_EQ(results.error, XML_ERROR_NONE) << text;
    }
    ~ParsedXml() { XMLNode::DeleteNodeContent(m_root); }
    ParsedXml(const ParsedXml&) = delete;
    ParsedXml& operator=(const ParsedXml&) = delete;

    const XMLNode& Root() const { return m_root; }

private:
    XMLNode m_root;
};

// A client with named and numbered properties of the four types it can hold. It answers a getter from the
// property of that name (by id when no name is given) and records every call.
class RecordingClient : public AnimatableClientInterface
{
public:
    struct Call
    {
        std::string operation;
        std::string propertyName; // "(null)" for a null name
        int propertyId = 0;
    };

    bool GetAnimatableRgba(Rgba* value, const char* name, int id) override
    {
        return Fetch("GetRgba", rgba, value, name, id);
    }
    bool GetAnimatableVector2(Vector2* value, const char* name, int id) override
    {
        return Fetch("GetVector2", vectors, value, name, id);
    }
    bool GetAnimatableInt(int* value, const char* name, int id) override
    {
        return Fetch("GetInt", ints, value, name, id);
    }
    bool GetAnimatableFloat(float* value, const char* name, int id) override
    {
        return Fetch("GetFloat", floats, value, name, id);
    }
    void SetAnimatableRgba(const Rgba* value, const char* name, int id) override
    {
        Store("SetRgba", rgba, *value, name, id);
    }
    void SetAnimatableVector2(const Vector2* value, const char* name, int id) override
    {
        Store("SetVector2", vectors, *value, name, id);
    }
    void SetAnimatableInt(const int* value, const char* name, int id) override
    {
        Store("SetInt", ints, *value, name, id);
    }
    void SetAnimatableFloat(const float* value, const char* name, int id) override
    {
        Store("SetFloat", floats, *value, name, id);
    }

    // Keyed by the name, or by "#" and the id for a property given by id.
    std::map<std::string, Rgba> rgba;
    std::map<std::string, Vector2> vectors;
    std::map<std::string, int> ints;
    std::map<std::string, float> floats;
    std::vector<Call> calls;

    static std::string KeyForId(int id) { return "#" + std::to_string(id); }

private:
    static std::string Key(const char* name, int id) { return name ? std::string(name) : KeyForId(id); }

    template <typename T>
    bool Fetch(const char* operation, const std::map<std::string, T>& store, T* value, const char* name, int id)
    {
        calls.push_back({operation, name ? name : "(null)", id});
        auto found = store.find(Key(name, id));
        if (found == store.end()) {
            return false;
        }
        *value = found->second;
        return true;
    }

    template <typename T>
    void Store(const char* operation, std::map<std::string, T>& store, const T& value, const char* name, int id)
    {
        calls.push_back({operation, name ? name : "(null)", id});
        store[Key(name, id)] = value;
    }
};

// The registries start and end empty, and the console is recorded.
class AnimationTest : public testing::Test
{
protected:
    void TearDown() override
    {
        PropertyAnimationSystem::Shutdown();
        PropertyAnimationDefinition::UnloadAnimations();
        AnimatableBase::ClearGlobalAnimatables();
        SplineDefinition2D::UnloadSplineDefinitions();
    }

    // Loads and registers a spline from the text of its file, read from the given data path.
    SplineDefinition2D* LoadSpline(const std::string& text,
                                   const VornPath& file = VornPath(PATH_KIND_DATA, "Global/Splines/Test.Spline.xml"))
    {
        ParsedXml xml(text);
        EXPECT_TRUE(SplineDefinition2D::LoadSplineDefinition(xml.Root(), file)) << text;
        return SplineDefinition2D::FindResource(xml.Root().GetAttribute("name") ? xml.Root().GetAttribute("name") : "");
    }

    // Every recorded line's text, joined.
    bool Printed(const std::string& piece) const { return m_console.Contains(piece); }

    ConsoleCapture m_console;
};
