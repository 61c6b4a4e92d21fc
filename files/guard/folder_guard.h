// What the web page may ask its server for: only files below the scene's own folder.
#pragma once
#include <string>

bool nameStaysInFolder(const std::string& name);
// Called by the web page's files before it fetches a name: false for an absolute name, one
// of "//host" form, and one with a ".." part, which would reach other addresses.

std::string addressOfName(const std::string& name);
// Called before the fetch: name as a relative address, every byte but letters, digits,
// "-._~" and "/" percent-encoded.

bool addressInFolder(const std::string& folder, const std::string& address);
// Called with the scene's folder address and a name's address resolved against it: whether
// the address has the folder's origin and lies below it.
