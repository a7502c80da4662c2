/*
 * Walks a JSON tree depth first and writes a file for each node, so a leaf's text appears again in
 * the files of its ancestors. The exported call starts the recursion with an empty path, and the
 * first failure unwinds it.
 */
#include "content/pack/StaticDatabase.h"

#include "platform/storage/DataFolder.h"

namespace contentpack {

namespace {
bool WriteNode(const nlohmann::json& node, const std::string& folder, const std::string& path,
               std::string* error) {
    std::string text;
    try {
        text = node.dump() + "\n";
    } catch (const nlohmann::json::exception&) {
        if (error) *error = "the node " + path + " holds text that is not UTF-8";
        return false;
    }
    const std::string file = folder + "/" + path + ".json";
    if (!eng::MakeFolders(file.substr(0, file.rfind('/'))) || !eng::WriteFileAtomic(file, text)) {
        if (error) *error = "cannot write " + file;
        return false;
    }
    if (!node.is_object()) return true;
    for (auto it = node.begin(); it != node.end(); ++it) {
        // Keys become file and folder names: only plain names.
        if (!eng::SafeJoin(folder, it.key()) || it.key().find('/') != std::string::npos) {
            if (error) *error = "the key \"" + it.key() + "\" cannot be a file name";
            return false;
        }
        // The root's path is empty, so its children are named by their key without a leading
        // slash; further down, key "b" under "a" gives "a/b".
        const std::string child = path.empty() ? it.key() : path + "/" + it.key();
        if (!WriteNode(it.value(), folder, child, error)) return false;
    }
    return true;
}
}  // namespace

bool WriteStaticDatabase(const nlohmann::json& tree, const std::string& folder,
                         std::string* error) {
    return WriteNode(tree, folder, "", error);
}

}  // namespace contentpack
