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
        // Everything inside comes from the holder: the container makes it.
        content: Column {
            id: body
            readonly property real columnWidth: Math.min(Window.width * 0.7, 550)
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
                model: CourseDetailsProvider.tabs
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
                    colour: CourseDetailsProvider.selectedTab >= 0 && CourseDetailsProvider.selectedLable === lable
                            ? AppTheme.brandGreen : "#97999E"
                    action: () => CourseDetailsProvider.selectTab(tabButton.index)
                }
            }
            ListView {
                id: videoList
                objectName: "videoList"
                visible: CourseDetailsProvider.selectedBody === "course_video"
                anchors.horizontalCenter: parent.horizontalCenter
                width: body.columnWidth
                height: parent.height - tabButtons.height - 20
                spacing: 12
                clip: true
                model: visible ? CourseDetailsProvider.videos : null
                delegate: VideoItem {}
                // Showing a topic's videos stops a download that is running:
                // when the list comes in shown, and whenever it is shown again.
                function stopDownloads() {
                    VideoDownloadProvider.configureClient()
                    VideoDownloadProvider.cancleDownload()
                }
                Component.onCompleted: if (videoList.visible) videoList.stopDownloads()
                onVisibleChanged: if (videoList.visible) videoList.stopDownloads()
            }
            ListView {
                objectName: "pdfList"
                visible: CourseDetailsProvider.selectedBody === "course_pdf"
                anchors.horizontalCenter: parent.horizontalCenter
                width: body.columnWidth
                height: parent.height - tabButtons.height - 20
                spacing: 12
                clip: true
                model: visible ? CourseDetailsProvider.pdfs : null
                delegate: PdfItem {}
            }
            ErrorDisplayNewWidget {
                objectName: "tabMessage"
                visible: CourseDetailsProvider.selectedBody === "message"
                anchors.horizontalCenter: parent.horizontalCenter
                width: body.columnWidth
                message: CourseDetailsProvider.selectedMessage
            }
        }
    }
}
