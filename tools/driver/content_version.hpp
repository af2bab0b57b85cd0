#pragma once
// The content a session plays, named by a digest of the files it is made of: the list of
// level templates, every template it names and the balance, as the asset folder holds them.
// An edit of any of them gives the content another name, so that a replay recorded on other
// content can say so instead of only failing to match.
#include <string>

namespace tz::quarn::tools {

// Sixteen lower-case hex digits. A file that cannot be read counts as such, so content
// without a balance file or with a broken list still has a name of its own.
std::string contentVersion();

}  // namespace tz::quarn::tools
