#pragma once

namespace ContentBuild {

class ContentSource;

/// Runs every content rule. A new family of rules is a file in this folder, declared here and called in checks.cpp.
void CheckContent(ContentSource& source);

/// Every language has every term, with the same placeholders, in letters that the fonts have.
void CheckTranslations(ContentSource& source);

} // namespace ContentBuild
