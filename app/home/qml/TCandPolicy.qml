import QtQuick
import Qor

// The information page opened from the drawers: it makes its own holder, which
// goes with the page, and shows the page's kind and title in the container.
TermsPolicyContainer {
    objectName: "tcAndPolicy"
    // The session it may end is the signed-in user's (the holder is made here,
    // not by the root, so it is handed over once).
    provider: TermsAndPolicyProvider { Component.onCompleted: session = UserProvider.session }
}
