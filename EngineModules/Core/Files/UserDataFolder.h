#pragma once
// Where the user's own files live (the logs, the user's scripts): a folder of the program's own in the user's
// application-data folder, unless the command line names another base folder with -userBaseDir. Paths here
// end in '/', so a user-data path is the folder's text followed by the file's.
#include <string>

// The -userBaseDir option's folder, with '/' appended unless it ends in '/' or '\'; "" when the command line
// gives none (or gives it without a value). The application module reads it once, when it is made, and
// answers every user-data path with ChooseUserDataPath.
std::string GetCustomUserBaseFolder();

// The custom base folder when it is not empty; otherwise the application-data folder, '/', and the program's
// folder name ("Quillon/"). Without an application-data folder the folder name alone is used, relative to
// the working folder.
std::string ChooseUserDataPath(const std::string& customBaseFolder, const std::string& applicationDataFolder,
                               const std::string& userDataFolderName);

// Creates the folder and whichever of its parents are missing; true when it is a folder afterwards.
bool CreateFolderWithParents(const std::string& path);
