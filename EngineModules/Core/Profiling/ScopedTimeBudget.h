#pragma once
// A time budget for one scope: when the scope takes longer than its budget, the destructor prints a
// performance warning, coloured by how far the budget was exceeded. It warns whether or not profiling is
// running; it measures nothing while the profiling system has no time system.
class VornProfilingSystem;

class ScopedTimeBudget
{
public:
    // The label must outlive the scope (call sites pass literals).
    ScopedTimeBudget(const char* label, double budgetSeconds);
    ScopedTimeBudget(VornProfilingSystem& profilingSystem, const char* label, double budgetSeconds);
    ScopedTimeBudget(const ScopedTimeBudget&) = delete;
    ScopedTimeBudget& operator=(const ScopedTimeBudget&) = delete;
    ~ScopedTimeBudget();

private:
    VornProfilingSystem& m_profilingSystem;
    const char* m_label;
    double m_budgetSeconds;
    double m_startSeconds = 0.0;
    bool m_hasStart = false;
};
