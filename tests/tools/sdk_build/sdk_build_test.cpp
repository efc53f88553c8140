/*
 * Checks the file helpers and the manifest editor of the SDK build on real files in a temporary
 * folder. The first test copies a tree over an existing one and then empties the target; the
 * second edits a manifest through its elements, saves it and looks for the results in the written
 * text.
 */
#include "sdk_build/android_manifest.h"
#include "sdk_build/quent_file_util.h"
#include "support/temp_folder.h"

#include <gmock/gmock.h>

namespace {

namespace FileSystem = Engine::FileSystem;

TEST(QuentFileUtil, CopiesATreeWithoutWhatIsExcluded) {
    const Testing::TempFolder folder;
    // The source itself lies under a folder named Samples, so an exclusion matched against the
    // whole path, not the part below the source, would copy nothing.
    const Engine::Path source = folder / "Samples/module";
    for (const char* file : {"top.txt", "lib/a.so", "lib/.DS_Store", "Samples/demo.txt", "lib/MySamples.meta"}) {
        FileSystem::Replace(source / file, "new");
    }
    FileSystem::Replace(folder / "out/top.txt", "old");

    QuentFileUtil::CopyFiles(source, folder / "out", {"Samples"});
    EXPECT_THAT(QuentFileUtil::GetFiles(folder / "out"),
                testing::ElementsAre(folder / "out/lib/a.so", folder / "out/top.txt"));
    // Asked of the disk directly, since a listing could leave the file out although it had been
    // copied.
    EXPECT_FALSE(FileSystem::Exists(folder / "out/lib/.DS_Store"));

    QuentFileUtil::DeletePathContent(folder / "out");
    // Folders below the path go, while a file directly in it stays, here with the copied text in
    // place of the old.
    EXPECT_FALSE(FileSystem::Exists(folder / "out/lib"));
    EXPECT_EQ(FileSystem::Read(folder / "out/top.txt"), "new");
}

TEST(AndroidManifest, FindsTheLauncherAndAddsToIt) {
    using namespace Core::AndroidManifest;
    const Testing::TempFolder folder;
    FileSystem::Replace(folder / "manifest.xml", R"(
        <manifest xmlns:android="http://schemas.android.com/apk/res/android"><application>
          <activity android:name="Other"/>
          <activity android:name="Main"><intent-filter>
            <action android:name="android.intent.action.MAIN"/>
            <category android:name="android.intent.category.LAUNCHER"/>
          </intent-filter></activity>
        </application></manifest>)");

    const AndroidManifest manifest(folder / "manifest.xml");
    const std::string android = AndroidManifest::AndroidXmlNamespace;
    // The launcher is the second activity, so taking the first would rename "Other". The name it
    // already has is replaced, not added beside.
    AndroidManifestExtensions::AddAttribute(manifest.LaunchIntentElement(), "name", "Push", android);
    // The value is given raw; saving escapes it to a&amp;b.
    AndroidManifestExtensions::CreateElement(manifest.ApplicationElement(), "meta-data", android, {{"value", "a&b"}});
    manifest.Save();

    const std::string saved = FileSystem::Read(folder / "manifest.xml").value();
    EXPECT_THAT(saved, testing::HasSubstr(R"(<activity android:name="Other" />)"));
    EXPECT_THAT(saved, testing::HasSubstr(R"(<activity android:name="Push">)"));
    EXPECT_THAT(saved, testing::HasSubstr(R"(<meta-data android:value="a&amp;b" />)"));
}

} // namespace
