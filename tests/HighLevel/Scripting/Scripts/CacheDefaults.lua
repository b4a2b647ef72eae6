function Tester.onInit ( )
	local rows = {
		test.row ( cache.addFile, { "a.txt", "http://127.0.0.1:9/a" } ),
		test.row ( cache.addStreamFile, { } ),
		test.row ( cache.getFileStatus, { "a.txt" }, -1 ),
		test.row ( cache.getFileSendStatus, { "a.txt" }, -1 ),
		test.row ( cache.sendFile, { "a.txt", "http://127.0.0.1:9/a" }, false ),
		test.row ( cache.pauseFileReceiving, { "a.txt" } ),
		test.row ( cache.resumeFileReceiving, { "a.txt" } ),
		test.row ( cache.cancelFileReceiving, { "a.txt" } ),
		test.row ( cache.removeFile, { "a.txt" } ),
		test.row ( cache.empty, { } ),
		test.row ( cache.getFileProperty, { "a.txt", cache.kPropertySize }, nil ),
		test.row ( cache.getFileProperty, { }, nil ),
		test.row ( cache.getFileContentAsString, { "a.txt" }, "" ),
		test.row ( cache.getFileContentAsString, { }, "" ),
	}
	test.run ( rows )
	test.done ( )
end
