function Tester.onInit ( )
	application.setCurrentUserEnvironmentVariable ( "n", 1.5 )
	application.setCurrentUserEnvironmentVariable ( "s", 12 )
	application.setCurrentUserEnvironmentVariable ( "s2", "12" )
	application.setCurrentUserEnvironmentVariable ( "b", false )
	application.setCurrentUserEnvironmentVariable ( "t", { } )
	application.setCurrentUserEnvironmentVariable ( "", "empty name" )
	application.setCurrentUserEnvironmentVariable ( "xa", 1 )
	application.setCurrentUserEnvironmentVariable ( "xb", 2 )
	local rows = {
		test.row ( application.getCurrentUserEnvironmentVariable, { "n" }, 1.5 ),
		test.row ( application.getCurrentUserEnvironmentVariable, { "s" }, 12 ),
		test.row ( application.getCurrentUserEnvironmentVariable, { "s2" }, "12" ),
		test.row ( application.getCurrentUserEnvironmentVariable, { "b" }, false ),
		-- Refused, but added: it stays as nil.
		test.row ( application.getCurrentUserEnvironmentVariable, { "t" }, nil ),
		test.row ( application.getCurrentUserEnvironmentVariableCount, { }, 8 ),
		test.row ( application.getCurrentUserEnvironmentVariableStatus, { "missing" }, application.kStatusNone ),
		test.row ( application.unsetCurrentUserEnvironmentVariable, { "x*" } ),
		test.row ( application.getCurrentUserEnvironmentVariableCount, { }, 6 ),
		test.row ( application.removeCurrentUserEnvironmentVariable, { "n" } ),
		test.row ( application.getCurrentUserEnvironmentVariable, { "n" }, nil ),
		test.row ( application.unsetCurrentUserEnvironmentVariable, { "*" } ),
		test.row ( application.getCurrentUserEnvironmentVariableCount, { }, 1 ),
		test.row ( application.getCurrentUserEnvironmentVariableNameAt, { 0 }, "" ),
		test.row ( application.setCurrentUserEnvironmentURL, { "http://127.0.0.1/env" } ),
		test.row ( application.getCurrentUserEnvironmentURL, { }, "http://127.0.0.1/env" ),
	}
	test.run ( rows )
	test.done ( )
end
