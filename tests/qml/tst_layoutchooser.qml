import QtQuick
import QtTest
import Qor

TestCase {
    id: testCase
    name: "LayoutChooser"
    when: windowShown

    Component {
        id: chooserComponent
        LayoutChooser {
            width: 300
            height: 300
            property int firstFrames: 0
            property int marker: 0
            narrow: Component { Item { objectName: "narrow" } }
            wide: Component { Item { objectName: "wide" } }
            onFirstFrame: firstFrames++
        }
    }
    Component {
        id: namedChooser
        LayoutChooser {
            narrow: "NoSuchScreen"
            wide: "PageNotFound"
        }
    }

    function cleanup() {
        ScreenUtil.windowWidth = 1280
    }

    function test_breakpoint_data() {
        return [
            { tag: "400 is narrow", width: 400, shown: "narrow" },
            { tag: "680 is narrow", width: 680, shown: "narrow" },
            { tag: "681 is wide", width: 681, shown: "wide" },
            { tag: "1280 is wide", width: 1280, shown: "wide" },
        ]
    }
    function test_breakpoint(data) {
        ScreenUtil.windowWidth = data.width
        const chooser = createTemporaryObject(chooserComponent, testCase)
        compare(chooser.item.objectName, data.shown)
    }

    function test_swapKeepsChooserState() {
        ScreenUtil.windowWidth = 1000
        const chooser = createTemporaryObject(chooserComponent, testCase)
        tryCompare(chooser, "firstFrames", 1)
        chooser.marker = 42
        const wideItem = chooser.item

        ScreenUtil.windowWidth = 680
        compare(chooser.item.objectName, "narrow")
        ScreenUtil.windowWidth = 681
        compare(chooser.item.objectName, "wide")
        verify(chooser.item !== wideItem, "the variant is rebuilt on a swap")

        wait(50)
        compare(chooser.marker, 42)
        compare(chooser.firstFrames, 1, "the first-frame action runs once, not on a swap")
    }

    function test_missingScreenShowsNotFound() {
        ScreenUtil.windowWidth = 400
        const chooser = createTemporaryObject(namedChooser, testCase)
        compare(chooser.item.objectName, "pageNotFound")
    }
}
