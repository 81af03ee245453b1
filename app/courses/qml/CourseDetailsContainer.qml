import QtQuick
import QtQuick.Controls
import QtQuick.Window
import Qor

// A topic's contents: a button per offered tab, then the selected tab's videos
// or notes, or its message when it is closed. The holder chooses the opening
// tab; a retry or a reload keeps the one shown.
BaseScaffold {
    id: page
    objectName: "courseDetailsContainer"
    required property var course
    required property var subject
    required property var topic
    readonly property int selectedTab: CourseDetailsProvider.selectedTab
    readonly property var tabs: CourseDetailsProvider.tabs
    readonly property string body: CourseDetailsProvider.hasDetails ? CourseDetailsProvider.tabBody(selectedTab) : "message"
    readonly property real columnWidth: Math.min(Window.width * 0.7, 550)

    appBar: AppBar { page: page; title: "Course Details" }

    Component.onCompleted: Qt.callLater(() => CourseDetailsProvider.openTopic(page.course.id, page.subject.subjectId,
                                                                              page.topic.topicId))

    // The qualities a lesson row asked for have come: offer them.
    Connections {
        target: VideoDownloadProvider
        enabled: page.visible
        function onQualitiesOffered() { Navigator.showPlatformBottomSheet(qualitySheet) }
    }
    Component {
        id: qualitySheet
        VideoQualitySheet {}
    }

    BaseUiContainer {
        anchors.fill: parent
        pageState: CourseDetailsProvider.pageState
        error: CourseDetailsProvider.error
        fallback: "Something went wrong."
        retry: () => CourseDetailsProvider.getCourseDetails(page.course.id, page.subject.subjectId, page.topic.topicId)
        content: Column {
            anchors.fill: parent
            anchors.topMargin: 10
            spacing: 10
            ListView {
                id: tabButtons
                objectName: "tabButtons"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(contentWidth, parent.width - 20)
                height: 40
                orientation: ListView.Horizontal
                spacing: 10
                clip: true
                model: page.tabs
                delegate: ThemeButtonSmall {
                    id: tabButton
                    required property int index
                    required property string lable
                    required property string key
                    required property bool status
                    objectName: "tab_" + key
                    visible: status
                    width: visible ? implicitWidth : 0
                    label: lable.toUpperCase()
                    colour: page.selectedTab >= 0 && page.tabs.get(page.selectedTab).lable === lable
                            ? AppTheme.brandGreen : "#97999E"
                    action: () => CourseDetailsProvider.selectTab(tabButton.index)
                }
            }
            ListView {
                objectName: "videoList"
                visible: page.body === "course_video"
                anchors.horizontalCenter: parent.horizontalCenter
                width: page.columnWidth
                height: parent.height - tabButtons.height - 20
                spacing: 12
                clip: true
                model: visible ? CourseDetailsProvider.videos : null
                delegate: VideoItem {
                    courseId: page.course.id
                    subjectId: page.subject.subjectId
                    topicId: page.topic.topicId
                }
                // Showing a topic's videos stops a download that is running.
                onVisibleChanged: if (visible) {
                    VideoDownloadProvider.configureClient()
                    VideoDownloadProvider.cancleDownload()
                }
            }
            ListView {
                objectName: "pdfList"
                visible: page.body === "course_pdf"
                anchors.horizontalCenter: parent.horizontalCenter
                width: page.columnWidth
                height: parent.height - tabButtons.height - 20
                spacing: 12
                clip: true
                model: visible ? CourseDetailsProvider.pdfs : null
                delegate: PdfItem {}
            }
            ErrorDisplayNewWidget {
                objectName: "tabMessage"
                visible: page.body === "message"
                anchors.horizontalCenter: parent.horizontalCenter
                width: page.columnWidth
                message: CourseDetailsProvider.tabMessage(page.selectedTab)
            }
        }
    }
}
