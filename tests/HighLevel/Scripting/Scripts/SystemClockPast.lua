function Tester.onInit ( )
	-- A clock past what the system can turn into a date: nothing reads as a date.
	local rows = {
		test.row ( system.getYear, { }, 0 ),
		test.row ( system.getMonth, { }, 0 ),
		test.row ( system.getDayOfMonth, { }, 0 ),
		test.row ( system.getDayOfWeek, { }, 0 ),
		test.row ( system.getTimeOfDay, { }, 0 ),
	}
	test.run ( rows )
	test.done ( )
end
