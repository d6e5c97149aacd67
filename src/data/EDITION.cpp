// editions.xml: the edition record read at start-up.
#include "data/EDITION.h"

#include "data/DATA_XML.h"
#include "data/TUNING.h"
#include "engine/FILE_SYS.h"
#include "engine/LOG.h"
#include "engine/PACK_SELECTION.h"

namespace GAME {

EDITION edition;

// Leaves edition either fully read or empty: it is cleared first and assigned again only after the
// last element was found.
void LoadEdition() {
    using VEL::FILE_SYS;
    edition = EDITION{};
    // Named so that it lives until the function returns; an unnamed temporary would be gone before
    // the load.
    const VEL::PACK_SELECTION pack(kEditionPack, PeekPackPassword());
    VEL::Log("LoadEdition...");
    const auto doc = FILE_SYS::LoadXmlFromPack("editions.xml");
    if (!doc) return;
    const pugi::xml_node root = dataxml::Root(*doc);

    struct ELEMENT {
        const char* name;
        const char* missing;  // logged when the element is absent
        std::string EDITION::*field;
    };
    static const ELEMENT elements[] = {
        {"url_file", " node \"url_file\" not found", &EDITION::webLinkFile},
        {"exe_file", " node \"exe_file\" not found", &EDITION::programFile},
        {"splash1", " node \"nodeSplash1\" not found", &EDITION::splash1},
        {"splash2", " node \"nodeSplash2\" not found", &EDITION::splash2},
    };
    // Values gather here first: if splash1 is missing, the two file names already read are dropped
    // with this local.
    EDITION read;
    for (const ELEMENT& e : elements) {
        const pugi::xml_node node = root.child(e.name);
        if (!node) {
            VEL::Log(e.missing);
            return;
        }
        // An element without param gives an empty text and does not count as missing.
        read.*e.field = node.attribute("param").as_string();
    }
    edition = read;
    VEL::Log("LoadEdition... OK");
}

}  // namespace GAME
