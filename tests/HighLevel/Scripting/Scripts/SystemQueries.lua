function Tester.onInit ( )
	local rows = {
		test.row ( system.getOSType, { }, 4 ),
		test.row ( system.getYear, { }, 2027 ),
		test.row ( system.getMonth, { }, 0 ),
		test.row ( system.getDayOfMonth, { }, 1 ),
		test.row ( system.getDayOfWeek, { }, 5 ),
		test.row ( system.getTimeOfDay, { }, 47109 ),
		test.row ( system.getOSLanguage, { }, 12 ),
		test.row ( system.getLanguage, { 7 }, 12 ),
		test.row ( system.getOSVersion, { }, test.any ( "number" ), test.any ( "number" ), test.any ( "number" ) ),
		test.row ( system.getDeviceUniqueIdentifier, { }, test.value ( "identifier" ) ),
		test.row ( system.getDeviceUniqueIdentifier, { }, test.value ( "identifier" ) ),
		test.row ( system.getDeviceModel, { }, test.value ( "model" ) ),
		test.row ( system.getDeviceName, { }, test.value ( "name" ) ),
		test.row ( system.getClientType, { }, 0 ),
		-- No graphics device in this game: nothing is filled, nothing is supported.
		test.row ( system.getGPUModelDescription, { }, "" ),
		test.row ( system.getGPUDriverDescription, { }, "" ),
		test.row ( system.getGPUCapability, { 2 }, false ),
		test.row ( system.getGPUCapability, { }, false ),
		test.row ( system.getSupportedScreenResolutionCount, { }, 0 ),
		test.row ( system.getSupportedScreenResolutionAt, { 0 }, nil, nil ),
		test.row ( system.getSupportedScreenResolutionAt, { "x" }, nil, nil ),
		-- Neither location nor heading is supported on this platform.
		test.row ( system.areLocationUpdatesSupported, { }, false ),
		test.row ( system.areLocationUpdatesEnabled, { }, false ),
		test.row ( system.enableLocationUpdates, { true }, false ),
		test.row ( system.getLastKnownLocation, { }, 0, 0, 0 ),
		test.row ( system.areHeadingUpdatesSupported, { }, false ),
		test.row ( system.areHeadingUpdatesEnabled, { }, false ),
		test.row ( system.enableHeadingUpdates, { true }, false ),
		test.row ( system.getLastKnownHeading, { }, -1 ),
		test.row ( system.getLastKnownTrueHeading, { }, -1 ),
		test.row ( system.hasPersistentStorageManager, { }, false ),
		test.row ( system.openPersistentStorageManager, { }, false ),
		test.row ( system.getHomeDirectory, { }, test.value ( "home" ) ),
	}
	test.run ( rows )
	test.done ( )
end
