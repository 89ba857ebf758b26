/*
 * Checks a building site's scene and returns one text line per fault, changing nothing in the
 * world. Faults gathers the modules, checks each one and counts the elements that pass by material
 * tag. Those counts then go to CheckMaterials, which compares them with what the shop sells, so
 * the module loop has to run first. CheckCycles comes last and looks only at the links between
 * modules.
 */
#include "construction/SiteCheck.h"

#include <functional>
#include <map>
#include <set>

#include "construction/BuildingManager3.h"
#include "construction/MaterialPicker2.h"
#include "construction/MaterialTag.h"
#include "construction/ShopManager.h"
#include "construction/ShowButtonBuilding3.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"

namespace kh {
namespace {

// `needed` maps a material tag to the number of sound elements that use it, summed over the
// modules.
void CheckMaterials(const ShopManager& shop, const std::map<std::string, int>& needed, std::vector<std::string>& out) {
    for (const MaterialsForSale& m : shop.forSale) {
        const std::string where = "material '" + m.name + "': ";
        if (!m.unitTemplate || !m.upload) {
            out.push_back(where + "no unit template or delivery zone");
            // Without a template and a zone the checks below have nothing to read, so this
            // material gets one line and is left.
            continue;
        }
        const Object& zone = *m.upload;
        const std::string* tag = MaterialTagOf(&zone);
        if (!zone.CompareTag("MatBox") || !tag || *tag != m.saveKey)
            out.push_back(where + "its zone is not tagged \"MatBox\" with the material tag " + m.saveKey);
        const auto* picker = zone.GetComponent<MaterialPicker2>();
        if (!picker || picker->itemName != m.name || picker->myTag != m.saveKey)
            out.push_back(where + "its zone's picker does not name it or its tag");
        if (ShopManager::ZoneGrid(*m.unitTemplate, zone).Capacity() < m.count)
            out.push_back(where + "its zone holds fewer units than the " + std::to_string(m.count) + " it sells");
        auto it = needed.find(m.saveKey);
        // A tag that no sound element uses counts as 0, so a material on sale for no module is
        // reported unless its count is 0 too.
        if ((it == needed.end() ? 0 : it->second) != m.count)
            out.push_back(where + "sells " + std::to_string(m.count) + " but the house needs " +
                          std::to_string(it == needed.end() ? 0 : it->second));
    }
}

// Prerequisite edges between modules through their finished looks; a cycle never lets
// any module on it start.
void CheckCycles(const std::vector<BuildingManager3*>& modules, std::vector<std::string>& out) {
    // Dependencies name finished looks, not modules, so this map leads from a look back to the
    // module that produces it.
    std::map<const Object*, const BuildingManager3*> byDone;
    for (const auto* m : modules)
        if (m->completedObject) byDone[m->completedObject.Get()] = m;
    std::map<const BuildingManager3*, int> state;  // 1 on the path, 2 done
    // Depth-first search. If A needs B and B needs A, visit(A) marks A 1, visit(B) marks B 1 and
    // comes back to A, finds 1 and returns false all the way up.
    std::function<bool(const BuildingManager3*)> visit = [&](const BuildingManager3* m) {
        // The reference stays good while the recursion adds entries, because inserting into a
        // std::map does not move its elements.
        int& s = state[m];
        if (s == 1) return false;
        if (s == 2) return true;
        s = 1;
        for (const auto& d : m->dependencies) {
            // An empty dependency, or one that is no module's finished look, cannot be part of a
            // cycle and is passed over.
            auto it = d ? byDone.find(d.Get()) : byDone.end();
            if (it != byDone.end() && !visit(it->second)) return false;
        }
        s = 2;
        return true;
    };
    for (const auto* m : modules)
        if (!visit(m)) {
            out.push_back("module '" + m->saveKey + "': its prerequisites lead back to itself");
            // One report is enough: the search stops with modules still marked as on the path, so
            // going on would give misleading results.
            return;
        }
}

}  // namespace

std::vector<std::string> SiteCheck::Faults(const World& world) {
    std::vector<std::string> out;
    std::vector<BuildingManager3*> modules;
    world.VisitAll([&](Object& o) {
        for (auto* m : o.GetComponents<BuildingManager3>()) modules.push_back(m);
        return true;
    });
    const auto* watcher = world.FindFirst<ShowButtonBuilding3>();
    std::map<std::string, int> needed;
    std::set<std::string> keys;
    for (const auto* m : modules) {
        const std::string where = "module '" + m->saveKey + "': ";
        // insert reports false for a key already in the set, so the first module with a key passes
        // and each later one is named.
        if (!keys.insert(m->saveKey).second) out.push_back(where + "its save key repeats");
        if (!m->completedObject || m->completedObject->IsChildOf(m->GetObject()))
            out.push_back(where + "its finished look is missing or inside the module");
        if (!watcher || m->transparentMaterial != watcher->material)
            out.push_back(where + "its ghost is not the watcher's ghost material");
        for (const auto& e : m->constructionElements) {
            const std::string* tag = MaterialTagOf(e.Get());
            if (!e || !tag || *tag != m->myTag || !e->GetComponent<BoxCollider>()) {
                out.push_back(where + "an element is missing, has no collider or needs another material than " +
                              m->myTag);
                // A faulty element is not counted, so it can cause a second line later: with 10
                // elements, one lacking a collider, and 10 units on sale, CheckMaterials sees a
                // need of 9.
                continue;
            }
            ++needed[*tag];
        }
    }
    if (const auto* shop = world.FindFirst<ShopManager>()) CheckMaterials(*shop, needed, out);
    CheckCycles(modules, out);
    return out;
}

}  // namespace kh
