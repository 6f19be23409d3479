/*
 * Takes a snapshot of the variable's state in the constructor and restores it in the destructor,
 * so the change lasts only for the object's scope. Copying is deleted so that the restore runs
 * only once.
 */
#pragma once
#include <cstdlib>
#include <string>

// Sets (or, with null, removes) an environment variable for one test and puts the old value back.
class EnvironmentVariableForTest
{
public:
    EnvironmentVariableForTest(const char* name, const char* value) : m_name(name)
    {
        const char* previous = std::getenv(name);
        // Keeping this separately tells an unset variable apart from one set to empty text, so the
        // destructor can remove the variable and not leave it empty.
        m_hadValue = previous != nullptr;
        m_previous = previous ? previous : "";
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~EnvironmentVariableForTest()
    {
        if (m_hadValue) {
            setenv(m_name.c_str(), m_previous.c_str(), 1);
        } else {
            unsetenv(m_name.c_str());
        }
    }
    EnvironmentVariableForTest(const EnvironmentVariableForTest&) = delete;
    EnvironmentVariableForTest& operator=(const EnvironmentVariableForTest&) = delete;

private:
    std::string m_name;
    std::string m_previous;
    bool m_hadValue = false;
};
