#pragma once
// The AI strategies that steer entities whose controller is AI: once a frame, before anyone's intentions
// become velocity, a strategy sets its entity's five intentions (up, down, left, right, jump) and the
// movement model does the rest. An entity owns at most one strategy, made from its type's strategy name;
// strategies keep nothing between frames, everything they read and write lives on the entity.
#include "Core/Events/EventRecipient.h"

#include <memory>
#include <string>

class QuillonEntity;
class QuillonGame;
class QuillonMap;

class QuillonAIStrategy : public EventRecipient
{
public:
    explicit QuillonAIStrategy(std::string name) : m_name(std::move(name)) {}
    ~QuillonAIStrategy() override = default;

    // The base leaves the intentions as they are.
    virtual void UpdateIntentions(QuillonGame& game, QuillonMap& map, QuillonEntity& entity);

    const std::string& GetName() const { return m_name; }

private:
    std::string m_name;
};

// Stands still: clears all five intentions every frame.
class CustomAIStrategy_DoNothing : public QuillonAIStrategy
{
public:
    CustomAIStrategy_DoNothing() : QuillonAIStrategy("DoNothing") {}
    void UpdateIntentions(QuillonGame& game, QuillonMap& map, QuillonEntity& entity) override;
};

// Walks the way it faces (right when it faces nowhere); blocked, it does one of the actions its "IfBlocked"
// property lists, picked at random.
class QuillonAIStrategy_Roam : public QuillonAIStrategy
{
public:
    QuillonAIStrategy_Roam() : QuillonAIStrategy("Roam") {}
    void UpdateIntentions(QuillonGame& game, QuillonMap& map, QuillonEntity& entity) override;
};

// Keeps its last direction most of the time and changes it now and then; in side view it hops now and then,
// and decides nothing while in the air.
class QuillonAIStrategy_Confused : public QuillonAIStrategy
{
public:
    QuillonAIStrategy_Confused() : QuillonAIStrategy("Confused") {}
    void UpdateIntentions(QuillonGame& game, QuillonMap& map, QuillonEntity& entity) override;
};

// The name without regard to case: "roam", "confused", none for "none" and "", else the custom strategies.
std::unique_ptr<QuillonAIStrategy> CreateAIStrategyByName(const std::string& name);
// The lower-cased name: "donothing"; none, without a word, for any other.
std::unique_ptr<QuillonAIStrategy> CreateCustomAIStrategy(const std::string& loweredName);
