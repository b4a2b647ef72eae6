function Tester.onInit ( )
	local rows = {
		test.row ( cache.getFileStatus, { "noext" }, -1 ),
		test.row ( cache.getFileStatus, { "done.txt" }, 1 ),
		test.row ( cache.getFileSendStatus, { "done.txt" }, 0.5 ),
		test.row ( cache.sendFile, { "done.txt", "http://127.0.0.1:9/up" }, true ),
		test.row ( cache.sendFile, { "/etc/passwd.txt", "http://127.0.0.1:9/up" }, false ),
		test.row ( cache.getFileContentAsString, { "words.txt" }, "first" ),
		test.row ( cache.getFileContentAsString, { "../secret.txt" }, "" ),
		test.row ( cache.getFileContentAsString, { test.value ( "secret" ) }, "" ),
		test.row ( cache.getFileContentAsString, { "README" }, "readme" ),
		test.row ( cache.getFileContentAsString, { "words.text" }, "other" ),
		test.row ( cache.getFileProperty, { "words.txt", cache.kPropertySize }, 15 ),
		test.row ( cache.getFileProperty, { "words.png", cache.kPropertyWidth }, nil ),
		test.row ( cache.getFileProperty, { "words.txt", 3 }, nil ),
	}
	test.run ( rows )
	cache.addFile ( "pack.zpa", "http://127.0.0.1:9/pack" )
	cache.addStreamFile ( "picture.jpg", "http://127.0.0.1:9/picture" )
	cache.addFile ( "../../outside.zpa", "http://127.0.0.1:9/evil" )
	cache.cancelFileReceiving ( "done.txt" )
	cache.cancelFileReceiving ( "half.txt" )
	cache.removeFile ( "done.txt" )
	cache.empty ( )
	test.done ( )
end
