// The mission flow's analytics texts (level started, completed, failed, skipped) go through the
// gameplay scene's GameManager, which sends them as screen hits and writes them to the debug log.
#pragma once

#include <string>

namespace Lume {

/// Through GameManager::GoogleAnalytic; without a GameManager the text is still written to the log.
void ReportActivity(std::string text);

}  // namespace Lume
